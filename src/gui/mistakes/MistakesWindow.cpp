#include "gui/mistakes/MistakesWindow.h"

#include "core/checking/AnswerFeedback.h"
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

#include <QPainter>

#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char background[] = "Image5";
constexpr char dateLabel[] = "Label6";
constexpr char titleLabel[] = "Label7";
constexpr char subtitleLabel[] = "Label2";
constexpr char mistakeList[] = "ListBox1";
constexpr char pictureScroll[] = "ScrollBox1";
constexpr char pictureArea[] = "Pictures";
constexpr char taskHeadingLabel[] = "Label3";
constexpr char taskPicture[] = "Image1";
constexpr char theoryHeadingLabel[] = "Label5";
constexpr char theoryPicture[] = "Image2";
constexpr char correctMistakesButton[] = "Image3";
constexpr char backToMainButton[] = "Image4";
// Not controls of the form: the student's answer and the key of the task shown.
constexpr char givenAnswerLabel[] = "GivenAnswerLabel";
constexpr char rightAnswerLabel[] = "RightAnswerLabel";
} // namespace Names

constexpr int ClientHeight6 = 736;
// The band carries the date, the title and the subtitle under it.
constexpr int BandHeight = 100;
constexpr int ListRowHeight = 18;
// What the list's item painter leaves free on both sides of a text.
constexpr int ListTextMargins = 8;
// Below the pictures a margin; beside them none, so that a task picture as
// wide as the area allows needs no horizontal scrolling.
constexpr int PictureMarginBelow = 20;
constexpr int PictureMarginRight = 4;
const QColor HeadingGrey(0x80, 0x80, 0x80);
// In the strip under the list and the pictures, beside the buttons: the one free place.
constexpr QPoint GivenAnswerPlace(8, 691);
constexpr QPoint RightAnswerPlace(8, 712);
constexpr int AnswerLineWidth = 508;

const QString Blank = QStringLiteral("  ");
const QString TheoryHeading = QStringLiteral("Теоретичні матеріали");

} // namespace

MistakesWindow::MistakesWindow(WindowServices &services, ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::FullScreen, parent), m_state(state)
{
    setObjectName(QStringLiteral("TForm6"));
    setFixedSize(ClientWidth, ClientHeight6);
    buildControls();

    connect(m_mistakeList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_selecting && row >= 0)
            guarded([this] { showClickedEntry(); });
    });
    // A click on the entry that is already selected changes no row, yet the
    // student picked it: the one the activation selected shows its own title
    // and pictures only once it is clicked.
    connect(m_mistakeList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (!m_selecting && m_mistakeList->row(item) != m_clickedIndex)
            guarded([this] { showClickedEntry(); });
    });
    connect(m_correctMistakesButton, &PictureImage::clicked, this, &MistakesWindow::rerunRequested);
    connect(m_backToMainButton, &PictureImage::clicked, this, &MistakesWindow::backToMainRequested);
}

void MistakesWindow::buildControls()
{
    m_background = Controls::picture(this, Names::background, {0, 0});
    m_background->setPainting(InterfaceArt::backgroundSize(),
                              [](QPainter &p) { InterfaceArt::paintBackground(p, BandHeight); });
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_dateLabel = Controls::label(this, Names::dateLabel, {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);
    m_titleLabel = Controls::label(this, Names::titleLabel, {296, 17}, QStringLiteral("Робота над помилками"),
                                   Fonts::verdana(21), Qt::white);
    m_subtitleLabel = Controls::label(this, Names::subtitleLabel, {8, 73},
                                      QStringLiteral("Завдання тесту, на які дано неправильну відповідь, та додаткові "
                                                     "матеріали для роботи над помилками"),
                                      Fonts::verdana(16), Qt::white);

    m_mistakeList = new QListWidget(this);
    m_mistakeList->setObjectName(QLatin1String(Names::mistakeList));
    m_mistakeList->setGeometry(8, 106, 241, 575);
    m_mistakeList->setFont(Fonts::verdana(15, true));
    m_mistakeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mistakeList->setTextElideMode(Qt::ElideRight);
    m_mistakeList->setAccessibleName(QStringLiteral("Завдання з помилками"));
    QPalette ink = m_mistakeList->palette();
    ink.setColor(QPalette::Text, Palette::Ink);
    m_mistakeList->setPalette(ink);

    m_pictureScroll = new QScrollArea(this);
    m_pictureScroll->setObjectName(QLatin1String(Names::pictureScroll));
    m_pictureScroll->setGeometry(250, 106, 753, 575);
    m_pictureScroll->setAccessibleName(QStringLiteral("Завдання і теоретичні матеріали"));
    m_pictureArea = new QWidget;
    m_pictureArea->setObjectName(QLatin1String(Names::pictureArea));
    QPalette white = m_pictureArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_pictureArea->setPalette(white);
    m_pictureArea->setAutoFillBackground(true);
    m_pictureScroll->setWidget(m_pictureArea);

    const QFont heading = Fonts::verdana(19, true);
    m_taskHeadingLabel = Controls::label(m_pictureArea, Names::taskHeadingLabel, {20, 0}, Blank, heading, HeadingGrey);
    m_taskPicture = Controls::picture(m_pictureArea, Names::taskPicture, {25, 21});
    m_theoryHeadingLabel = Controls::label(m_pictureArea, Names::theoryHeadingLabel, {20, 398}, Blank, heading,
                                           HeadingGrey);
    m_theoryPicture = Controls::picture(m_pictureArea, Names::theoryPicture, {25, 427});
    fitPictures();

    m_correctMistakesButton = Controls::pictureButton(this, Names::correctMistakesButton, {523, 697},
                                                      QStringLiteral("Виправити помилки"), {237, 35},
                                                      QStringLiteral("Виправити помилки"));
    m_backToMainButton = Controls::pictureButton(this, Names::backToMainButton, {766, 697},
                                                 QStringLiteral("До головного вікна"), {237, 35},
                                                 QStringLiteral("До головного вікна"));

    const QFont answers = Fonts::verdana(14, true);
    m_givenAnswerLabel = Controls::label(this, Names::givenAnswerLabel, GivenAnswerPlace, QString(), answers,
                                         Palette::Ink, QSize(AnswerLineWidth, 20));
    m_rightAnswerLabel = Controls::label(this, Names::rightAnswerLabel, RightAnswerPlace, QString(), answers,
                                         QColor(0x0D, 0x6E, 0x2A), QSize(AnswerLineWidth, 20));
}

void MistakesWindow::showAnswers(int task)
{
    const bool shown = task >= 1 && task <= MaxTasks;
    for (QLabel *line : {m_givenAnswerLabel, m_rightAnswerLabel}) {
        line->setVisible(shown);
        line->clear();
        line->setToolTip(QString());
    }
    if (!shown)
        return;
    const TaskSlot &slot = m_state.run.slot(task);
    for (const auto &[line, text] :
         {std::pair{m_givenAnswerLabel, givenAnswerLine(slot)}, std::pair{m_rightAnswerLabel, rightAnswerLine(slot)}}) {
        // A long typed answer is cut to the line; the whole text is its hint.
        const QString fitted = line->fontMetrics().elidedText(text, Qt::ElideRight, line->width());
        line->setText(fitted);
        line->setToolTip(fitted == text ? QString() : text);
    }
}

void MistakesWindow::resetScroll()
{
    m_pictureScroll->horizontalScrollBar()->setValue(0);
    m_pictureScroll->verticalScrollBar()->setValue(0);
}

void MistakesWindow::showTheoryHeading()
{
    const SectionFacts *section = Sections::find(m_state.run.SectionNumber);
    if (!section || !section->hasTheory)
        return;
    m_theoryHeadingLabel->setText(TheoryHeading);
    m_theoryHeadingLabel->adjustSize();
}

void MistakesWindow::fitPictures()
{
    QRect used = m_taskHeadingLabel->geometry() | m_theoryHeadingLabel->geometry();
    for (const PictureImage *image : {m_taskPicture, m_theoryPicture}) {
        if (!image->pixmap().isNull())
            used |= image->geometry();
    }
    const QSize viewport = m_pictureScroll->viewport()->size();
    m_pictureArea->resize(std::max(used.right() + PictureMarginRight, viewport.width()),
                          std::max(used.bottom() + PictureMarginBelow, viewport.height()));
}

void MistakesWindow::showPictures(const QString &taskPicture)
{
    PictureCache &pictures = m_services.pictures;
    const QString task = MistakePictureFolder + taskPicture;
    m_taskPicture->setPicture(must(pictures.load(task)));
    m_taskPicture->setSource(task);
    const QString theory = MistakePictureFolder + theoryPicturePath(taskPicture);
    m_theoryPicture->setPicture(must(pictures.load(theory)));
    m_theoryPicture->setSource(theory);
    // The pictures in words where the pack has them.
    const QString taskWords = pictures.textBeside(task);
    const QString theoryWords = pictures.textBeside(theory);
    m_taskPicture->setAccessibleDescription(taskWords.isEmpty() ? QStringLiteral("Малюнок завдання") : taskWords);
    m_theoryPicture->setAccessibleDescription(theoryWords.isEmpty() ? TheoryHeading : theoryWords);
    fitPictures();
}

void MistakesWindow::onActivated()
{
    const TestRun &run = m_state.run;
    const StudentName &student = m_state.student;
    const SolvedMap &solvedMap = m_state.solved;

    resetScroll();
    m_taskHeadingLabel->setText(Blank);
    m_taskHeadingLabel->adjustSize();
    m_theoryHeadingLabel->setText(Blank);
    m_theoryHeadingLabel->adjustSize();
    showAnswers(0);

    // The first wrong task shows the same pictures a click on its entry
    // shows: those its task file names, whatever the files are called.
    const QList<MistakeEntry> opening = wrongTasks(run, run.usableTaskCount(), solvedMap);
    if (!opening.isEmpty()) {
        showPictures(opening.constFirst().Picture);
        m_taskHeadingLabel->setText(QStringLiteral("Завдання ") + QString::number(opening.constFirst().Task));
        m_taskHeadingLabel->adjustSize();
        showAnswers(opening.constFirst().Task);
    } else {
        // Nothing left to correct: no picture of an earlier run stays up.
        for (PictureImage *image : {m_taskPicture, m_theoryPicture}) {
            image->setPicture(QPixmap());
            image->setSource(QString());
        }
        fitPictures();
    }
    showTheoryHeading();
    setWindowTitle(sectionCaption(run.SectionNumber, student.surname, student.name, student.patronymic, true));

    const int count = must(run.taskCount());
    const QScopedValueRollback<bool> selecting(m_selecting, true);
    m_mistakeList->clear();
    m_listedPictures.clear();
    m_listedTasks.clear();
    m_clickedIndex = -1;
    const QList<MistakeEntry> entries = wrongTasks(run, count, solvedMap);
    // Every entry as wide as the list shows it, so that a long title ends in
    // an ellipsis with the whole of it as the hint, and the list never needs
    // scrolling sideways.
    const QSize room = m_mistakeList->maximumViewportSize();
    const bool scrolls = entries.size() * ListRowHeight > room.height();
    const int rowWidth = room.width() - (scrolls ? m_mistakeList->verticalScrollBar()->sizeHint().width() : 0);
    for (const MistakeEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.Title, m_mistakeList);
        item->setSizeHint(QSize(rowWidth, ListRowHeight));
        if (m_mistakeList->fontMetrics().horizontalAdvance(entry.Title) + ListTextMargins > rowWidth)
            item->setToolTip(entry.Title);
        m_listedPictures.append(entry.Picture);
        m_listedTasks.append(entry.Task);
    }
    m_mistakeList->setFocus();
    if (m_mistakeList->count() > 0)
        m_mistakeList->setCurrentRow(0);
}

void MistakesWindow::showClickedEntry()
{
    resetScroll();
    showTheoryHeading();
    const int k = m_mistakeList->currentRow();
    if (k < 0 || k >= m_listedPictures.size())
        return;
    m_clickedIndex = k;
    m_taskHeadingLabel->setText(m_mistakeList->item(k)->text());
    m_taskHeadingLabel->adjustSize();
    showAnswers(m_listedTasks.value(k));
    showPictures(m_listedPictures.at(k));
}

void MistakesWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}

void MistakesWindow::showDate(const QString &today)
{
    m_dateLabel->setText(today);
    m_dateLabel->adjustSize();
}
