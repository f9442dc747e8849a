#include "gui/main/MainWindow.h"

#include "gui/Forms.h"
#include "core/sections/Sections.h"
#include "core/checking/Checking.h"
#include "core/content/TextFile.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureImage.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>

namespace {

const QString PlainSectionBullet = QStringLiteral("pict\\икон_роздили.jpg");
const QString HighlightedSectionBullet = QStringLiteral("pict\\икон_роздили 2.jpg");
const QString PlainControlBullet = QStringLiteral("pict\\икон_контрольне тестування.jpg");
const QString HighlightedControlBullet = QStringLiteral("pict\\икон_контрольне тестування 2.jpg");

// The section entries: one launch routine and one pair of hover handlers
// read this table.
struct SectionEntry {
    QLabel *MainWindow::*label;
    PictureImage *MainWindow::*bullet;
    const char *name;
    int sectionNumber;
    QRect place;
    bool wordWrap;
    int runMode;             // −1: leaves RunMode as the main window's activation set it
    bool controlTest;        // keeps Image73, its own bullet pictures
    bool resetsOwnColour;
    int hoverWidth;          // 0: the width does not change
    int bulletTop;
};

const std::array<SectionEntry, 6> Entries{{
    {&MainWindow::Label12, &MainWindow::Image1, "Label12", 1, {579, 200, 239, 54}, true, -1, false, false, 300, 201},
    {&MainWindow::Label14, &MainWindow::Image4, "Label14", 2, {579, 268, 280, 27}, true, -1, false, true, 300, 268},
    {&MainWindow::Label15, &MainWindow::Image11, "Label15", 3, {579, 311, 130, 27}, false, -1, false, true, 0, 311},
    {&MainWindow::Label16, &MainWindow::Image12, "Label16", 4, {579, 356, 245, 27}, true, -1, false, true, 380, 355},
    {&MainWindow::Label18, &MainWindow::Image14, "Label18", 5, {579, 399, 329, 54}, true, 2, false, true, 380, 399},
    {&MainWindow::Label19, &MainWindow::Image15, "Label19", 9, {579, 519, 185, 27}, false, 1, true, true, 0, 519},
}};

const QString &bulletPicture(const SectionEntry &entry, bool highlighted)
{
    if (entry.controlTest)
        return highlighted ? HighlightedControlBullet : PlainControlBullet;
    return highlighted ? HighlightedSectionBullet : PlainSectionBullet;
}

// Hover over an entry: the pointer's enter and leave. A disabled entry
// receives no pointer events (its watchers would see them first).
class HoverWatcher : public QObject {
public:
    HoverWatcher(QObject *parent, std::function<void(bool)> onHover) : QObject(parent), m_onHover(std::move(onHover)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!static_cast<QWidget *>(watched)->isEnabled())
            return false;
        if (event->type() == QEvent::Enter)
            m_onHover(true);
        else if (event->type() == QEvent::Leave)
            m_onHover(false);
        return false;
    }

private:
    std::function<void(bool)> m_onHover;
};

// A label that acts on a click of the left button.
class ClickWatcher : public QObject {
public:
    ClickWatcher(QObject *parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!static_cast<QWidget *>(watched)->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onClick();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

MainWindow::MainWindow(Forms &forms) : WindowBase(forms.services(), Frame::FullScreen, nullptr), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QString());
    Timer1.setInterval(1000);
    Timer2.setInterval(1000);
    buildControls();
    buildSectionEntries();
    bindHandlers();
}

void MainWindow::buildControls()
{
    // The band across the top carries the date and the clock; the panel on
    // the left the registration with its white hints.
    Image3 = Controls::picture(this, "Image3", {0, 0});
    Image3->setPicture(InterfaceArt::background(80, {QRect(128, 168, 364, 212)}));
    Image3->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QColor white(Qt::white);
    Label13 = Controls::label(this, "Label13", {88, 22}, QString(), Fonts::tahoma(16, true), white);
    Label11 = Controls::label(this, "Label11", {926, 48}, QStringLiteral("00:00:00"), Fonts::arial(21), white);

    const std::array<QLineEdit **, 3> edits{&Edit1, &Edit2, &Edit3};
    const std::array<const char *, 3> editNames{"Edit1", "Edit2", "Edit3"};
    const std::array<int, 3> editTops{196, 233, 270};
    for (int i = 0; i < 3; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editNames[i]));
        edit->setFrame(false);
        edit->setFont(Fonts::tahoma(15));
        edit->setGeometry(152, editTops[i], 320, 22);
        *edits[i] = edit;
    }
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);

    Label7 = Controls::label(this, "Label7", {277, 218}, QStringLiteral("(Прізвище *}"), Fonts::tahoma(11), white);
    Label8 = Controls::label(this, "Label8", {290, 255}, QStringLiteral("(Ім'я *}"), Fonts::tahoma(11), white);
    Label9 = Controls::label(this, "Label9", {272, 292}, QStringLiteral("(По батькові *)"), Fonts::tahoma(11), white);
    Label1 = Controls::label(this, "Label1", {152, 196}, QString(), Fonts::tahoma(15, true), white, {320, 22});
    Label2 = Controls::label(this, "Label2", {152, 234}, QString(), Fonts::tahoma(15, true), white, {320, 22});
    Label3 = Controls::label(this, "Label3", {152, 270}, QString(), Fonts::tahoma(15, true), white, {320, 22});
    // The name labels lie where the edits are; until registration replaces
    // the edits by them, they must not take the clicks meant for the edits.
    for (QLabel *name : {Label1, Label2, Label3})
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image5 = Controls::pictureButton(this, "Image5", {147, 325}, QStringLiteral("Зареєструватися"), {330, 35}, QString());

    QFont heading = Fonts::timesNewRoman(24, true);
    heading.setUnderline(true);
    Label4 = Controls::label(this, "Label4", {528, 157}, QStringLiteral("Тематичні тести"), heading, Palette::Ink);

    Image6 = Controls::pictureButton(this, "Image6", {147, 493}, QStringLiteral("Роздрукувати звіт"), {237, 35},
                                     QStringLiteral("Роздрукувати звіт про роботу"));
    Image6->hide();
    Image6->setEnabled(false);
    const QColor red(0xC6, 0x28, 0x28);
    Label21 = Controls::label(this, "Label21", {202, 534}, QStringLiteral("Почекайте!"), Fonts::tahoma(21, true), red);
    Label22 = Controls::label(this, "Label22", {137, 558}, QStringLiteral("Звіт готується до друку!"),
                              Fonts::tahoma(21, true), red);
    Label21->hide();
    Label22->hide();

    Image7 = Controls::pictureButton(this, "Image7", {20, 699}, QStringLiteral("Фільм про ЗНО"), {170, 35},
                                     QStringLiteral("Перегляд фільма про ЗНО"));
    Image8 = Controls::pictureButton(this, "Image8", {200, 699}, QStringLiteral("Допомога"), {140, 35},
                                     QStringLiteral("Допомога при роботі"));
    Image9 = Controls::pictureButton(this, "Image9", {350, 699}, QStringLiteral("Про авторів"), {140, 35},
                                     QStringLiteral("Про авторів"));
    Image10 = Controls::pictureButton(this, "Image10", {894, 699}, QStringLiteral("Вихід"), {110, 35},
                                      QStringLiteral("Вихід"));
}

void MainWindow::buildSectionEntries()
{
    for (const SectionEntry &entry : Entries) {
        QLabel *label = Controls::label(this, entry.name, entry.place.topLeft(), SectionTitle(entry.sectionNumber),
                                        Fonts::timesNewRoman(24), Palette::Ink, entry.place.size(), entry.wordWrap);
        label->setCursor(Qt::PointingHandCursor);
        label->setEnabled(false);
        this->*entry.label = label;
        auto *bullet = Controls::picture(this, "", {544, entry.bulletTop});
        bullet->setObjectName(QStringLiteral("bullet%1").arg(entry.sectionNumber));
        bullet->resize(20, 24);
        // The plain bullets show from the start when the pack has them; a
        // launch reloads them and reports a missing one.
        if (const Result<QPixmap> plain = m_forms.pictures().load(bulletPicture(entry, false)))
            bullet->setPicture(plain.value());
        this->*entry.bullet = bullet;
    }
    // A disabled label draws its text greyed from the palette's disabled group.
    for (QLabel *label : sectionEntries()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0xA0, 0xAC));
        label->setPalette(pal);
    }
}

void MainWindow::bindHandlers()
{
    connect(Image5, &PictureImage::clicked, this, [this] { guarded([this] { Image5Click(); }); });
    for (int i = 0; i < int(Entries.size()); ++i) {
        QLabel *label = this->*Entries[std::size_t(i)].label;
        label->installEventFilter(new ClickWatcher(label, [this, i] { guarded([this, i] { LaunchSection(i); }); }));
        label->installEventFilter(new HoverWatcher(label, [this, i](bool over) { setEntryHover(i, over); }));
    }
    connect(Image7, &PictureImage::clicked, this, [this] { guarded([this] { Image7Click(); }); });
    connect(Image8, &PictureImage::clicked, this, [this] { guarded([this] { Image8Click(); }); });
    connect(Image9, &PictureImage::clicked, this, [this] { guarded([this] { Image9Click(); }); });
    connect(Image6, &PictureImage::clicked, this, [this] { guarded([this] { Image6Click(); }); });
    connect(Image6, &PictureImage::pressed, this, [this] {
        Label21->show();
        Label22->show();
    });
    connect(Image6, &PictureImage::released, this, [this] {
        Label21->hide();
        Label22->hide();
    });
    connect(Image10, &PictureImage::clicked, this, [this] { guarded([this] { Image10Click(); }); });
    connect(&Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    connect(&Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(); }); });
}

QList<QLabel *> MainWindow::sectionEntries() const
{
    QList<QLabel *> labels;
    for (const SectionEntry &entry : Entries)
        labels.append(this->*entry.label);
    return labels;
}

QList<PictureImage *> MainWindow::bullets() const
{
    QList<PictureImage *> images;
    for (const SectionEntry &entry : Entries)
        images.append(this->*entry.bullet);
    return images;
}

void MainWindow::FormActivate()
{
    m_forms.taskBar().hide();
    m_forms.form4->Image73->hide();
    // The labels are drawn transparently over the background from the start.
    const QString today = TodayText();
    for (QLabel *dateLabel : m_forms.dateLabels())
        dateLabel->setText(today);
    for (QLabel *dateLabel : m_forms.dateLabels())
        dateLabel->adjustSize();
    const QString cleared(100, u'0');
    must(m_forms.content().WriteSolvedMap(cleared));
    RunMode = 0;
    SolvedMap = cleared;
}

void MainWindow::Image5Click()
{
    const std::array<QLineEdit *, 3> edits{Edit1, Edit2, Edit3};
    for (QLineEdit *edit : edits) {
        if (Trimmed(edit->text()).isEmpty()) {
            m_forms.messages().inform(this, QString(), QStringLiteral("Ви не ввели необхідні дані..."));
            edit->setFocus();
            return;
        }
    }
    m_forms.setStudentName(Edit1->text(), Edit2->text(), Edit3->text());
    Label1->setText(Edit1->text());
    Label2->setText(Edit2->text());
    Label3->setText(Edit3->text());
    for (QLineEdit *edit : edits)
        edit->hide();
    // Every entry opens with registration, not the control test alone: the
    // thematic sections are the ones a student trains on.
    for (QLabel *entry : sectionEntries())
        entry->setEnabled(true);
}

void MainWindow::LaunchSection(int entryIndex)
{
    const SectionEntry &entry = Entries.at(std::size_t(entryIndex));
    ExamWindow &test = *m_forms.form4;
    const QString listFile = ContentNames::launchListFile(entry.sectionNumber);

    // A list longer than the test can hold is refused before anything changes.
    const ListHeader header = must(m_forms.content().ReadListHeader(listFile));
    if (const std::optional<int> count = TextFile::wholeNumber(header.TaskCount); count && *count > MaxTasks)
        throw HandlerStop({listFile, QStringLiteral("у списку %1 завдань, а тест вміщує не більше %2; "
                                                    "тест не запущено.").arg(*count).arg(MaxTasks)});
    // So is a list that points outside the content folder.
    must(m_forms.content().CheckTaskListPaths(entry.sectionNumber));

    if (!entry.controlTest)
        test.Image73->hide();
    for (const SectionEntry &other : Entries) {
        const QString &file = bulletPicture(other, &other == &entry);
        PictureImage *bullet = this->*other.bullet;
        bullet->setPicture(must(m_forms.pictures().load(file)));
        bullet->setSource(file);
    }
    test.run.TimeLimitText = header.TimeLimitText;
    test.Label66->setText(QStringLiteral("Час на проходження тесту: ") + test.run.TimeLimitText + QStringLiteral(" хв."));
    if (entry.runMode >= 0)
        RunMode = entry.runMode;
    if (entry.resetsOwnColour)
        Controls::setTextColour(this->*entry.label, Palette::Ink);
    test.run.SectionNumber = entry.sectionNumber;
    const QPixmap emptyBox = must(m_forms.pictures().load(QStringLiteral("pict\\sqr-empty.jpg")));
    for (PictureImage *box : test.launchBoxes())
        box->setPicture(emptyBox);
    test.run.ResetSlots();
    must(m_forms.content().WriteRunMode(RunMode));
    // Each launch starts its own first-finish record, so that the report of
    // this test tells this test's corrections.
    ResetFirstFinishRecord();
    for (PictureImage *mark : test.acceptedMarks)
        mark->hide();

    const std::optional<int> limit = TextFile::wholeNumber(test.run.TimeLimitText);
    if (!limit)
        throw HandlerStop({listFile, QStringLiteral("у рядку 1 має бути час тесту в хвилинах, а там «%1».")
                                         .arg(test.run.TimeLimitText)});
    warningMinutes = WarningMinutesFor(*limit);
    TestClock = {};
    Timer1.start();
    Timer2.start();
    test.Label6->show();
    test.run.TimeLimitText = header.TimeLimitText;
    test.run.TaskCount = header.TaskCount;
    const std::optional<int> count = TextFile::wholeNumber(test.run.TaskCount);
    if (!count)
        throw HandlerStop({listFile, QStringLiteral("у рядку 2 має бути кількість завдань, а там «%1».")
                                         .arg(test.run.TaskCount)});
    test.run.ResetCounters(*count, -1);
    Image6->hide();
    test.show();
}

void MainWindow::setEntryHover(int entryIndex, bool over)
{
    const SectionEntry &entry = Entries.at(std::size_t(entryIndex));
    QLabel *label = this->*entry.label;
    if (entry.hoverWidth > 0)
        label->setFixedWidth(entry.hoverWidth);
    Controls::setTextColour(label, over ? Palette::SkyBlue : Palette::Ink);
}

void MainWindow::Image7Click()
{
    m_forms.showFilm();
}

void MainWindow::Image8Click()
{
    // The desktop's own viewer opens the page; nothing goes through a shell
    // command line, and nothing is said if no viewer is there.
    const Result<QString> path = m_forms.contentRoot().locate(QStringLiteral("sourcer\\help.htm"));
    if (path)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path.value()));
}

void MainWindow::Image9Click()
{
    m_forms.showAbout();
}

void MainWindow::Image6Click()
{
    Timer2.stop();
    m_forms.makeWorkReport();
}

void MainWindow::Image10Click()
{
    if (Image6->isVisible()) {
        if (m_forms.messages().askYesNo(this, QStringLiteral("Увага!"), QStringLiteral("Роздрукувати результати роботи?"), 130)) {
            Timer2.stop();
            m_forms.makeWorkReport();
        }
    }
    ResetFirstFinishRecord();
    m_forms.taskBar().show();
    m_forms.quit();
}

void MainWindow::Timer1Timer()
{
    ExamWindow &test = *m_forms.form4;
    TestClock.tickTest();
    test.Label6->setText(TestClock.text());
    test.Label6->adjustSize();
    LastTestTime = TestClock.text();
    const TestClockTick tick = TestClockStep(TestClock, test.run.TimeLimitText, warningMinutes);
    if (tick.timeUp)
        showTimeUp();
    if (tick.warning == TestClockEvent::HalfTime)
        test.showClockWarning(QStringLiteral("     Половину часу            вичерпано"), 145);
    else if (tick.warning == TestClockEvent::FiveLeft)
        test.showClockWarning(QStringLiteral("   Залишилось 5 хв."), 150);
    else if (!tick.timeUp) {
        test.Label75->hide();
        test.Label66->setText(QStringLiteral("Час на виконання           тесту: ") + test.run.TimeLimitText
                              + QStringLiteral(" хв."));
    }
}

void MainWindow::showTimeUp()
{
    Timer1.stop();
    m_forms.messages().inform(m_forms.form4.get(), QStringLiteral("Увага!"), QStringLiteral("Час на тестування вичерпано."));
    Image6->setEnabled(true);
    // Without this the control test, which offers no work on mistakes,
    // could never be reported after its time ran out.
    Image6->show();
    m_forms.form4->CloseTestWindow();
    m_forms.showAnswerSheet();
}

void MainWindow::Timer2Timer()
{
    WorkClock.tickWork();
    Label11->setText(WorkClock.text());
    Label11->adjustSize();
}

void MainWindow::ResetSolvedMap()
{
    const QString cleared(100, u'0');
    SolvedMap = cleared;
    must(m_forms.content().WriteSolvedMap(cleared));
}

void MainWindow::KeepSnapshotAndClearSolvedMap()
{
    SolvedMapSnapshot = SolvedMap;
    SolvedMap = QString(100, u'0');
    must(m_forms.content().WriteSolvedMap(SolvedMap));
    Image6->setEnabled(true);
}

void MainWindow::ResetFirstFinishRecord()
{
    must(m_forms.content().WriteFirstFinish(0, 0));
    FirstFinishFlag = 0;
    FirstFinishCorrections = 0;
}

void MainWindow::CloseAction()
{
    // The default close of the main window ends the program; these steps
    // come after it.
    m_forms.quit();
    ResetFirstFinishRecord();
    m_forms.taskBar().show();
}
