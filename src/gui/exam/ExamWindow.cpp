#include "gui/exam/ExamWindow.h"

#include "core/content/ContentFiles.h"
#include "core/exam/AnswerBoxes.h"
#include "core/exam/OpenTasks.h"
#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"
#include "gui/exam/AnswerBox.h"
#include "gui/exam/MatchingGridPanel.h"
#include "gui/exam/MultipleChoicePanel.h"
#include "gui/exam/SingleChoicePanel.h"
#include "gui/exam/TaskStrip.h"
#include "gui/exam/TypedAnswerPanel.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/PictureImage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it. The panels name themselves and their boxes.
namespace Names {
constexpr char background[] = "Image33";
constexpr char taskPicture[] = "Image1";
constexpr char dateLabel[] = "Label67";
constexpr char taskCaption[] = "Label56";
constexpr char taskNumberLabel[] = "Label55";
constexpr char headingLabel[] = "Label68";
constexpr char timeLimitLabel[] = "Label66";
constexpr char testClock[] = "Label6";
constexpr char clockWarning[] = "Label75";
constexpr char attentionLabel[] = "Label69";
constexpr char correctionsCaption[] = "Label70";
constexpr char correctionsLeftLabel[] = "Label63";
constexpr char previousTaskButton[] = "Image70";
constexpr char nextTaskButton[] = "Image71";
constexpr char finishButton[] = "Image72";
constexpr char extraMaterialButton[] = "Image73";
} // namespace Names

constexpr int BandHeight = 52;
// The white heading sits on a strip of its own over the picture; the time
// limit and the warnings on a card hanging from the band, with the black
// clock on a paper inset between them.
constexpr QRect HeadingStrip(4, 96, 708, 36);
constexpr QRect ClockCard(852, BandHeight, 162, 124);
constexpr QRect ClockInset(876, 97, 134, 32);

// Where the panels and the strip lie in the window.
constexpr QPoint SingleChoicePlace(765, 268);
constexpr QPoint MultipleChoicePlace(250, 571);
constexpr QPoint MatchingGridPlace(773, 174);
constexpr QPoint TypedAnswerPlace(71, 571);
constexpr QPoint TaskStripPlace(0, 660);

} // namespace

ExamWindow::ExamWindow(WindowServices &services, ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::FullScreen, parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Тестування"));
    setObjectName(QStringLiteral("TForm4"));
    buildBackground();
    buildLabels();
    buildAnswerPanels();
    buildButtons();
    bindHandlers();

    m_correctionsLeftLabel->setText(QStringLiteral("5"));
    guarded([this] {
        m_singleChoice->clearMarks();
        m_multipleChoice->clearMarks();
        m_matchingGrid->clearMarks();
    });
}

void ExamWindow::buildBackground()
{
    m_background = Controls::picture(this, Names::background, {0, 0});
    m_background->setPainting(InterfaceArt::backgroundSize(), [](QPainter &p) {
        InterfaceArt::paintBackground(p, BandHeight, {HeadingStrip});
        QPainterPath card;
        card.setFillRule(Qt::WindingFill);
        card.addRoundedRect(QRectF(ClockCard), 10, 10);
        card.addRect(QRectF(ClockCard.x(), ClockCard.y(), ClockCard.width(), 12)); // square where it meets the band
        p.fillPath(card, Palette::Band);
        QPainterPath inset;
        inset.addRoundedRect(QRectF(ClockInset), 6, 6);
        p.fillPath(inset, Palette::Paper);
    });
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ExamWindow::buildLabels()
{
    const QColor white(Qt::white);
    m_taskPicture = Controls::picture(this, Names::taskPicture, {8, 134});
    m_taskPicture->resize(700, 377);
    m_dateLabel = Controls::label(this, Names::dateLabel, {88, 22}, QString(), Fonts::tahoma(16, true), white);
    // "Завдання" has to end before the number at 408, in any of the fonts
    // that may stand in for Tahoma.
    m_taskCaption = Controls::label(this, Names::taskCaption, {307, 62}, QStringLiteral("Завдання"),
                                    Fonts::tahoma(18, true), Palette::Ink);
    m_taskNumberLabel = Controls::label(this, Names::taskNumberLabel, {408, 62}, QString(), Fonts::tahoma(18, true),
                                        Palette::Ink);
    m_headingLabel = Controls::label(this, Names::headingLabel, {8, 100}, QString(), Fonts::tahoma(14, true), white,
                                     {700, 28}, true);
    m_headingLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timeLimitLabel = Controls::label(this, Names::timeLimitLabel, {880, 62}, QString(), Fonts::tahoma(13), white,
                                       {130, 38}, true);
    m_testClock = Controls::label(this, Names::testClock, {887, 100}, QStringLiteral("00:00:00"), Fonts::verdana(21),
                                  Palette::Ink);
    m_clockWarning = Controls::label(this, Names::clockWarning, {860, 136}, QString(), Fonts::tahoma(11), white,
                                     {145, 38}, true);
    m_clockWarning->hide();
    m_attentionLabel = Controls::label(this, Names::attentionLabel, {891, 554}, QStringLiteral("Будьте уважні!"),
                                       Fonts::tahoma(13, true), Palette::Band);
    // Wide enough for each sentence on a line of its own (the blanks between
    // them break the line), the second level with the figure it introduces.
    m_correctionsCaption = Controls::label(this, Names::correctionsCaption, {838, 601},
                                           QStringLiteral("Допускається 5 виправлень") + QString(20, u' ')
                                               + QStringLiteral("Залишилось виправлень:"),
                                           Fonts::tahoma(11), Palette::Ink, {144, 26}, true);
    m_correctionsLeftLabel = Controls::label(this, Names::correctionsLeftLabel, {984, 614}, QStringLiteral("5"),
                                             Fonts::tahoma(16, true), Palette::Ink, {26, 22});
}

void ExamWindow::buildAnswerPanels()
{
    m_singleChoice = new SingleChoicePanel(m_services.pictures, this);
    m_singleChoice->move(SingleChoicePlace);
    m_multipleChoice = new MultipleChoicePanel(m_services.pictures, this);
    m_multipleChoice->move(MultipleChoicePlace);
    m_matchingGrid = new MatchingGridPanel(m_services.pictures, this);
    m_matchingGrid->move(MatchingGridPlace);
    m_typedAnswer = new TypedAnswerPanel(this);
    m_typedAnswer->move(TypedAnswerPlace);
    m_typedAnswer->hide();
    m_taskStrip = new TaskStrip(this);
    m_taskStrip->move(TaskStripPlace);
}

void ExamWindow::buildButtons()
{
    const QSize size(237, 35);
    m_previousTaskButton = Controls::pictureButton(this, Names::previousTaskButton, {265, 699},
                                                   QStringLiteral("< Попереднє питання"), size,
                                                   QStringLiteral("< Попереднє питання"));
    m_nextTaskButton = Controls::pictureButton(this, Names::nextTaskButton, {515, 699},
                                               QStringLiteral("Наступне питання >"), size,
                                               QStringLiteral("Наступне питання >"));
    m_finishButton = Controls::pictureButton(this, Names::finishButton, {773, 699},
                                             QStringLiteral("Закінчити тестування"), size,
                                             QStringLiteral("Закінчити тестування"));
    m_extraMaterialButton = Controls::pictureButton(this, Names::extraMaterialButton, {470, 517},
                                                    QStringLiteral("Текст для читання"), size,
                                                    QStringLiteral("Множники та приставки"));
    m_previousTaskButton->setEnabled(false);
    m_extraMaterialButton->hide();
    m_finishButton->setToolTip(m_finishButton->toolTip() + QStringLiteral(" (Ctrl+Enter)"));
    m_extraMaterialButton->setToolTip(m_extraMaterialButton->toolTip() + QStringLiteral(" (F2)"));
    Controls::chainTabOrder({m_extraMaterialButton, m_previousTaskButton, m_nextTaskButton, m_finishButton});
}

void ExamWindow::bindHandlers()
{
    connect(m_singleChoice, &SingleChoicePanel::boxClicked, this,
            [this](int box) { guarded([this, box] { chooseSingle(box); }); });
    connect(m_multipleChoice, &MultipleChoicePanel::boxClicked, this,
            [this](int box) { guarded([this, box] { toggleMultiple(box); }); });
    connect(m_matchingGrid, &MatchingGridPanel::gridBoxClicked, this,
            [this](int row, int column) { guarded([this, row, column] { chooseInGrid(row, column); }); });
    connect(m_typedAnswer, &TypedAnswerPanel::answerTyped, this,
            [this](const QString &text) { guarded([this, text] { recordTypedAnswer(text); }); });
    connect(m_previousTaskButton, &PictureImage::clicked, this, [this] { guarded([this] { previousTask(); }); });
    connect(m_nextTaskButton, &PictureImage::clicked, this, [this] { guarded([this] { nextTask(); }); });
    connect(m_finishButton, &PictureImage::clicked, this, &ExamWindow::finishRequested);
    connect(m_extraMaterialButton, &PictureImage::clicked, this, &ExamWindow::extraMaterialRequested);

    // Keys for the two buttons a student looks for last: the press of the
    // button itself, and only while the button could be clicked.
    const auto pressWhenShown = [](PictureImage *button) {
        if (button->isVisible() && button->isEnabled())
            button->activate();
    };
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, pressWhenShown] { pressWhenShown(m_finishButton); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            [this, pressWhenShown] { pressWhenShown(m_extraMaterialButton); });
}

void ExamWindow::onShown()
{
    const StudentName &student = m_state.student;
    setWindowTitle(sectionCaption(m_state.run.SectionNumber, student.surname, student.name, student.patronymic));

    m_singleChoice->clearMarks();
    m_multipleChoice->clearMarks();
    m_matchingGrid->clearMarks();

    // No task is shown until the list and the first task are read: a launch
    // whose task could not be loaded leaves the answer controls without one.
    const int resumedTask = m_state.run.CurrentTask;
    m_state.run.CurrentTask = 0;
    must(m_services.content.loadTaskList(m_state.run.SectionNumber, m_state.run));
    const int count = m_state.run.usableTaskCount();
    const SolvedMap &solved = m_state.solved;
    m_taskStrip->showTasks(count, solved);
    if (m_resumed) {
        for (int task : m_resumed->acceptedTasks)
            m_taskStrip->showAccepted(task);
    }

    if (const std::optional<int> last = OpenTasks::last(solved, count))
        m_state.run.LastOpenTask = *last;
    int shown = 1;
    m_previousTaskButton->setEnabled(false);
    m_nextTaskButton->setEnabled(true);
    if (const std::optional<int> first = OpenTasks::first(solved, count)) {
        m_state.run.FirstOpenTask = *first;
        shown = *first;
    }
    if (m_resumed)
        shown = resumedTask;
    selectTask(shown);
    if (m_state.run.LastOpenTask == m_state.run.FirstOpenTask)
        m_nextTaskButton->setEnabled(false);
    showCorrectionsLeft();
    if (m_resumed) {
        // Hidden, the line keeps its text too until a typed task empties it.
        m_typedAnswer->restoreText(m_resumed->typedText);
        if (!m_matchingGrid->isHidden())
            m_matchingGrid->selectRow(m_resumed->gridRow);
    }
}

ExamWindow::RunView ExamWindow::runView() const
{
    RunView view;
    for (int task = 1; task <= MaxTasks; ++task) {
        if (m_taskStrip->isAccepted(task))
            view.acceptedTasks.append(task);
    }
    view.typedText = m_typedAnswer->text();
    view.gridRow = m_matchingGrid->selectedRow();
    return view;
}

void ExamWindow::showResumed(const RunView &view)
{
    m_resumed = view;
    show();
    m_resumed.reset();
}

void ExamWindow::selectTask(int n)
{
    m_state.run.CurrentTask = n;
    displayTask();
}

bool ExamWindow::isTaskShown() const
{
    const int n = m_state.run.CurrentTask;
    return n >= 1 && n <= m_state.run.usableTaskCount();
}

void ExamWindow::displayTask()
{
    const int n = m_state.run.CurrentTask;
    if (n < 1 || n > MaxTasks)
        return;
    const TaskSlot &slot = m_state.run.slot(n);

    m_taskNumberLabel->setText(QString::number(n));
    m_taskNumberLabel->adjustSize();
    m_headingLabel->setFixedSize(700, 28);
    m_headingLabel->setText(slot.Heading);
    m_timeLimitLabel->setFixedSize(130, 38);

    if (n == m_state.run.FirstOpenTask) {
        m_nextTaskButton->setEnabled(true);
        m_previousTaskButton->setEnabled(false);
    }
    if (n == m_state.run.LastOpenTask) {
        m_nextTaskButton->setEnabled(false);
        m_previousTaskButton->setEnabled(true);
    }
    if (m_state.run.FirstOpenTask < n && n < m_state.run.LastOpenTask) {
        m_previousTaskButton->setEnabled(true);
        m_nextTaskButton->setEnabled(true);
    }
    m_extraMaterialButton->setVisible(extraMaterialFor(m_state.run.SectionNumber, n) != ExtraMaterial::None);

    const QString picture = ContentNames::ContentFolder + slot.Picture;
    Result<QPixmap> loaded = m_services.pictures.load(picture);
    if (!loaded) {
        // The message names this task's picture: the previous task's must
        // not stay under the new number as if it were this one.
        m_taskPicture->setPicture(QPixmap());
        m_taskPicture->setSource(QString());
    }
    m_taskPicture->setPicture(must(std::move(loaded)));
    m_taskPicture->setSource(picture);
    const QString words = m_services.pictures.textBeside(picture);
    m_taskPicture->setAccessibleName(QStringLiteral("Завдання ") + QString::number(n));
    m_taskPicture->setAccessibleDescription(words.isEmpty() ? QStringLiteral("Малюнок завдання ") + QString::number(n)
                                                            : words);

    // The marks first: they read the box pictures, and a picture that cannot
    // be read leaves the answer controls as they were.
    if (slot.Kind == u"t") {
        m_singleChoice->showMarked(AnswerBoxes::markedSingleBox(slot.ChoicePattern));
        m_singleChoice->showShape(slot.Layout);
        showAnswerPanel(m_singleChoice);
    } else if (slot.Kind == u"f") {
        m_multipleChoice->showMarks(slot);
        m_multipleChoice->showShape(slot.Layout);
        showAnswerPanel(m_multipleChoice);
    } else if (slot.Kind == u"s") {
        m_matchingGrid->showMarks(slot.GivenAnswer);
        m_matchingGrid->showShape(slot.Layout);
        m_matchingGrid->selectRow(1);
        showAnswerPanel(m_matchingGrid);
    } else if (slot.Kind == u"v") {
        showAnswerPanel(m_typedAnswer);
        m_typedAnswer->startAnswer();
    }
}

void ExamWindow::showAnswerPanel(QWidget *panel)
{
    for (QWidget *p : std::initializer_list<QWidget *>{m_singleChoice, m_multipleChoice, m_matchingGrid, m_typedAnswer})
        p->setVisible(p == panel);
    // Keys answer the boxes again once the typed answer is not shown; a
    // button the student tabbed to keeps the focus.
    if (panel != m_typedAnswer && !qobject_cast<PictureImage *>(focusWidget()))
        setFocus();
}

void ExamWindow::showCorrectionsLeft()
{
    m_correctionsLeftLabel->setText(QString::number(m_state.run.correctionsLeft()));
}

void ExamWindow::chooseSingle(int box)
{
    if (!isTaskShown())
        return;
    const int t = m_state.run.CurrentTask;
    const ChangeItem item = ChangeItem::singleChoice();
    if (!m_state.run.changeAllowed(t, item))
        return;
    m_state.run.countChange(t, item);
    showCorrectionsLeft();
    m_singleChoice->showMarked(box);
    AnswerBoxes::writeSingleChoice(m_state.run.slot(t), box);
    m_taskStrip->showAccepted(t);
    Q_EMIT runChanged();
}

void ExamWindow::chooseInGrid(int row, int column)
{
    if (!isTaskShown())
        return;
    const int t = m_state.run.CurrentTask;
    const ChangeItem item = ChangeItem::gridRow(row);
    if (!m_state.run.changeAllowed(t, item))
        return;
    m_state.run.countChange(t, item);
    showCorrectionsLeft();
    m_matchingGrid->showRowMark(row, column);
    AnswerBoxes::writeGridChoice(m_state.run.slot(t), row, column);
    m_taskStrip->showAccepted(t);
    Q_EMIT runChanged();
}

void ExamWindow::toggleMultiple(int box)
{
    if (!isTaskShown())
        return;
    const int t = m_state.run.CurrentTask;
    const bool mark = !AnswerBoxes::isMultipleMarked(m_state.run.slot(t), box);
    m_multipleChoice->showMark(box, mark);
    AnswerBoxes::writeMultipleChoice(m_state.run.slot(t), box, mark);
    m_taskStrip->showAccepted(t);
    Q_EMIT runChanged();
}

void ExamWindow::recordTypedAnswer(const QString &text)
{
    if (!isTaskShown())
        return;
    const int t = m_state.run.CurrentTask;
    AnswerBoxes::writeTypedAnswer(m_state.run.slot(t), text);
    m_taskStrip->showAccepted(t);
    Q_EMIT runChanged();
}

void ExamWindow::nextTask()
{
    if (!isTaskShown())
        return;
    const std::optional<int> task = OpenTasks::next(m_state.solved, m_state.run.CurrentTask,
                                                    m_state.run.usableTaskCount());
    if (!task)
        return;
    if (*task == m_state.run.LastOpenTask) {
        m_nextTaskButton->setEnabled(false);
        m_previousTaskButton->setEnabled(true);
    } else {
        m_previousTaskButton->setEnabled(true);
        m_nextTaskButton->setEnabled(true);
    }
    selectTask(*task);
    Q_EMIT runChanged();
}

void ExamWindow::previousTask()
{
    if (!isTaskShown())
        return;
    const std::optional<int> task = OpenTasks::previous(m_state.solved, m_state.run.CurrentTask);
    if (!task)
        return;
    if (*task == m_state.run.FirstOpenTask) {
        // Enabled first, so that a keyboard focus on the button being
        // disabled passes on to it.
        m_nextTaskButton->setEnabled(true);
        m_previousTaskButton->setEnabled(false);
    } else {
        m_previousTaskButton->setEnabled(true);
        m_nextTaskButton->setEnabled(true);
    }
    selectTask(*task);
    Q_EMIT runChanged();
}

void ExamWindow::emptyAnswerBoxes()
{
    const QPixmap emptyBox = AnswerBox::launchPicture(m_services.pictures);
    m_singleChoice->showLaunchPicture(emptyBox);
    m_multipleChoice->showLaunchPicture(emptyBox);
    m_matchingGrid->showLaunchPicture(emptyBox);
}

void ExamWindow::hideAcceptedMarks()
{
    m_taskStrip->hideAllAccepted();
}

void ExamWindow::hideExtraMaterialButton()
{
    m_extraMaterialButton->hide();
}

void ExamWindow::showTimeLimit(const QString &limitText)
{
    m_timeLimitLabel->setText(QStringLiteral("Час на проходження тесту: ") + limitText + QStringLiteral(" хв."));
}

void ExamWindow::showTestClock()
{
    m_testClock->show();
}

void ExamWindow::hideTestClock()
{
    m_testClock->hide();
}

bool ExamWindow::isTestClockShown() const
{
    return !m_testClock->isHidden();
}

void ExamWindow::updateTestClock(const QString &text)
{
    m_testClock->setText(text);
    m_testClock->adjustSize();
}

void ExamWindow::clearClockWarning(const QString &limitText)
{
    m_clockWarning->hide();
    m_timeLimitLabel->setText(QStringLiteral("Час на виконання           тесту: ") + limitText
                              + QStringLiteral(" хв."));
}

void ExamWindow::resetCorrectionsShown()
{
    m_correctionsLeftLabel->setText(QStringLiteral("5"));
}

void ExamWindow::showDate(const QString &today)
{
    m_dateLabel->setText(today);
    m_dateLabel->adjustSize();
}

void ExamWindow::showClockWarning(const QString &text, int width)
{
    QFont font = m_clockWarning->font();
    font.setBold(true);
    font.setPointSize(11);
    m_clockWarning->setFont(font);
    Controls::setTextColour(m_clockWarning, Palette::Warning);
    m_clockWarning->setFixedSize(width, 38);
    m_clockWarning->setText(text);
    m_clockWarning->show();
}

void ExamWindow::answerByKey(int box)
{
    // The same routines as the clicks, and only for boxes the student sees.
    const int row = m_matchingGrid->selectedRow();
    if (m_singleChoice->isVisible() && m_singleChoice->showsBox(box))
        guarded([this, box] { chooseSingle(box); });
    else if (m_multipleChoice->isVisible() && m_multipleChoice->showsBox(box))
        guarded([this, box] { toggleMultiple(box); });
    else if (m_matchingGrid->isVisible() && m_matchingGrid->showsBox(row, box))
        guarded([this, row, box] { chooseInGrid(row, box); });
}

void ExamWindow::keyPressEvent(QKeyEvent *event)
{
    // The buttons' own rule holds for the keys too: a disabled button does nothing.
    const auto previous = [this] {
        if (m_previousTaskButton->isEnabled())
            guarded([this] { previousTask(); });
    };
    const auto next = [this] {
        if (m_nextTaskButton->isEnabled())
            guarded([this] { nextTask(); });
    };
    switch (event->key()) {
    case Qt::Key_PageUp: previous(); return;
    case Qt::Key_PageDown: next(); return;
    default: break;
    }
    // While the typed answer has the focus, every other key is the student's text.
    if (m_typedAnswer->isVisible() && m_typedAnswer->isTyping()) {
        WindowBase::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: previous(); return;
    case Qt::Key_Right: next(); return;
    case Qt::Key_Up:
        if (m_matchingGrid->isVisible())
            m_matchingGrid->moveSelection(-1);
        return;
    case Qt::Key_Down:
        if (m_matchingGrid->isVisible())
            m_matchingGrid->moveSelection(1);
        return;
    default: break;
    }
    const int box = AnswerBoxes::boxForKey(event->text());
    if (box == 0) {
        WindowBase::keyPressEvent(event);
        return;
    }
    // A held key must not burn corrections one repeat after another.
    if (!event->isAutoRepeat())
        answerByKey(box);
}

void ExamWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}
