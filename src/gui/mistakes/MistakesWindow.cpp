#include "gui/mistakes/MistakesWindow.h"

#include "core/checking/Checking.h"
#include "core/mistakes/Mistakes.h"
#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int ClientHeight6 = 736;
// The band carries the date, the title and the subtitle under it.
constexpr int BandHeight = 100;
constexpr int ListRowHeight = 18;
// Below the pictures a margin; beside them none, so that a task picture as
// wide as the area allows needs no horizontal scrolling.
constexpr int PictureMarginBelow = 20;
constexpr int PictureMarginRight = 4;
const QColor HeadingGrey(0x80, 0x80, 0x80);

const QString Blank = QStringLiteral("  ");
const QString TheoryHeading = QStringLiteral("Теоретичні матеріали");

} // namespace

MistakesWindow::MistakesWindow(WindowServices &services, ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::FullScreen, parent), m_state(state)
{
    setObjectName(QStringLiteral("TForm6"));
    setFixedSize(ClientWidth, ClientHeight6);
    buildControls();

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_selecting && row >= 0)
            guarded([this] { ListBox1Click(); });
    });
    // A click on the entry that is already selected changes no row, yet the
    // student picked it: the one the activation selected shows its own title
    // and pictures only once it is clicked.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!m_selecting && ListBox1->row(item) != ClickedIndex)
            guarded([this] { ListBox1Click(); });
    });
    connect(Image3, &PictureImage::clicked, this, &MistakesWindow::rerunRequested);
    connect(Image4, &PictureImage::clicked, this, &MistakesWindow::backToMainRequested);
}

void MistakesWindow::buildControls()
{
    Image5 = Controls::picture(this, "Image5", {0, 0});
    Image5->setPicture(InterfaceArt::background(BandHeight));
    Image5->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label6 = Controls::label(this, "Label6", {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);
    Label7 = Controls::label(this, "Label7", {296, 17}, QStringLiteral("Робота над помилками"), Fonts::verdana(21),
                             Qt::white);
    Label2 = Controls::label(this, "Label2", {8, 73},
                             QStringLiteral("Завдання тесту, на які дано неправильну відповідь, та додаткові "
                                            "матеріали для роботи над помилками"),
                             Fonts::verdana(16), Qt::white);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 106, 241, 575);
    ListBox1->setFont(Fonts::verdana(15, true));
    QPalette ink = ListBox1->palette();
    ink.setColor(QPalette::Text, Palette::Ink);
    ListBox1->setPalette(ink);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(250, 106, 753, 575);
    Pictures = new QWidget;
    Pictures->setObjectName(QStringLiteral("Pictures"));
    QPalette white = Pictures->palette();
    white.setColor(QPalette::Window, Qt::white);
    Pictures->setPalette(white);
    Pictures->setAutoFillBackground(true);
    ScrollBox1->setWidget(Pictures);

    const QFont heading = Fonts::verdana(19, true);
    Label3 = Controls::label(Pictures, "Label3", {20, 0}, Blank, heading, HeadingGrey);
    Image1 = Controls::picture(Pictures, "Image1", {25, 21});
    Label5 = Controls::label(Pictures, "Label5", {20, 398}, Blank, heading, HeadingGrey);
    Image2 = Controls::picture(Pictures, "Image2", {25, 427});
    fitPictures();

    Image3 = Controls::pictureButton(this, "Image3", {523, 697}, QStringLiteral("Виправити помилки"), {237, 35},
                                     QStringLiteral("Виправити помилки"));
    Image4 = Controls::pictureButton(this, "Image4", {766, 697}, QStringLiteral("До головного вікна"), {237, 35},
                                     QStringLiteral("До головного вікна"));
}

void MistakesWindow::resetScroll()
{
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
}

void MistakesWindow::showTheoryHeading()
{
    const SectionFacts *section = Sections::find(m_state.run.SectionNumber);
    if (!section || !section->hasTheory)
        return;
    Label5->setText(TheoryHeading);
    Label5->adjustSize();
}

void MistakesWindow::fitPictures()
{
    QRect used = Label3->geometry() | Label5->geometry();
    for (const PictureImage *image : {Image1, Image2}) {
        if (!image->pixmap().isNull())
            used |= image->geometry();
    }
    const QSize viewport = ScrollBox1->viewport()->size();
    Pictures->resize(std::max(used.right() + PictureMarginRight, viewport.width()),
                     std::max(used.bottom() + PictureMarginBelow, viewport.height()));
}

void MistakesWindow::showPictures(const QString &taskPicture)
{
    PictureCache &pictures = m_services.pictures;
    const QString task = MistakePictureFolder + taskPicture;
    Image1->setPicture(must(pictures.load(task)));
    Image1->setSource(task);
    const QString theory = MistakePictureFolder + theoryPicturePath(taskPicture);
    Image2->setPicture(must(pictures.load(theory)));
    Image2->setSource(theory);
    fitPictures();
}

void MistakesWindow::onActivated()
{
    const TestRun &run = m_state.run;
    const StudentName &student = m_state.student;
    const SolvedMap &solvedMap = m_state.solved;

    resetScroll();
    Label3->setText(Blank);
    Label3->adjustSize();
    Label5->setText(Blank);
    Label5->adjustSize();

    // The first wrong task shows the same pictures a click on its entry
    // shows: those its task file names, whatever the files are called.
    const QList<MistakeEntry> opening = wrongTasks(run, run.usableTaskCount(), solvedMap);
    if (!opening.isEmpty()) {
        showPictures(opening.constFirst().Picture);
        Label3->setText(QStringLiteral("Завдання ") + QString::number(opening.constFirst().Task));
        Label3->adjustSize();
    } else {
        // Nothing left to correct: no picture of an earlier run stays up.
        for (PictureImage *image : {Image1, Image2}) {
            image->setPicture(QPixmap());
            image->setSource(QString());
        }
        fitPictures();
    }
    showTheoryHeading();
    setWindowTitle(sectionCaption(run.SectionNumber, student.surname, student.name, student.patronymic, true));

    const int count = must(run.taskCount());
    const QScopedValueRollback<bool> selecting(m_selecting, true);
    ListBox1->clear();
    ListedPictures.clear();
    ClickedIndex = -1;
    for (const MistakeEntry &entry : wrongTasks(run, count, solvedMap)) {
        auto *item = new QListWidgetItem(entry.Title, ListBox1);
        item->setSizeHint(QSize(ListBox1->fontMetrics().horizontalAdvance(entry.Title) + 8, ListRowHeight));
        ListedPictures.append(entry.Picture);
    }
    ListBox1->setFocus();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void MistakesWindow::ListBox1Click()
{
    resetScroll();
    showTheoryHeading();
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= ListedPictures.size())
        return;
    ClickedIndex = k;
    Label3->setText(ListBox1->item(k)->text());
    Label3->adjustSize();
    showPictures(ListedPictures.at(k));
}

void MistakesWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}

void MistakesWindow::showDate(const QString &today)
{
    Label6->setText(today);
    Label6->adjustSize();
}
