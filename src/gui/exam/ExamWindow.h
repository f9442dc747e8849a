#pragma once

#include "gui/frame/WindowBase.h"

#include <QList>

#include <optional>

class MatchingGridPanel;
class MultipleChoicePanel;
class PictureImage;
class ProgramState;
class QKeyEvent;
class QLabel;
class SingleChoicePanel;
class TaskStrip;
class TypedAnswerPanel;

// The test window "Тестування": one task at a time, its answer panel, the
// task strip with the accepted marks, navigation and finishing. It keeps the
// rules of which click counts; the panels only show and tell clicks.
class ExamWindow : public WindowBase {
    Q_OBJECT
public:
    ExamWindow(WindowServices &services, ProgramState &state, QWidget *parent);

    // A launch, before the window is shown.
    void emptyAnswerBoxes();
    void hideAcceptedMarks();
    void hideExtraMaterialButton();
    void showTimeLimit(const QString &limitText);
    void showTestClock();
    void hideTestClock();
    bool isTestClockShown() const;
    void updateTestClock(const QString &text);
    // The clock warning shown: bold, 11 points, yellow, `width` × 38.
    void showClockWarning(const QString &text, int width);
    // The time-limit line back and the warning gone.
    void clearClockWarning(const QString &limitText);
    void resetCorrectionsShown();
    void showDate(const QString &today) override;

    // Task n shown, as the navigation shows it.
    void selectTask(int n);

    // What the window shows of a run beyond the shared state.
    struct RunView {
        QList<int> acceptedTasks;
        QString typedText; // the typed-answer line
        int gridRow = 1;   // the grid row the letter keys answer
    };
    RunView runView() const;
    // Shown on the run the state holds, on its current task, with the marks
    // and the line as they were when the run stopped.
    void showResumed(const RunView &view);

    void onShown() override;

Q_SIGNALS:
    void finishRequested();
    // An answer was accepted or another task shown.
    void runChanged();
    void extraMaterialRequested();
    void closeBoxUsed();

protected:
    void closeAction() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildBackground();
    void buildLabels();
    void buildAnswerPanels();
    void buildButtons();
    void bindHandlers();

    bool isTaskShown() const;
    void displayTask();
    void showAnswerPanel(QWidget *panel);
    void showCorrectionsLeft();

    // What a click, or its key, does to the task shown.
    void chooseSingle(int box);
    void toggleMultiple(int box);
    void chooseInGrid(int row, int column);
    void recordTypedAnswer(const QString &text);
    void answerByKey(int box);

    void nextTask();
    void previousTask();

    ProgramState &m_state;
    std::optional<RunView> m_resumed; // while a resumed run is being shown

    PictureImage *m_background = nullptr;            // Image33
    PictureImage *m_taskPicture = nullptr;           // Image1
    QLabel *m_dateLabel = nullptr;                   // Label67
    QLabel *m_taskCaption = nullptr;                 // Label56 "Завдання"
    QLabel *m_taskNumberLabel = nullptr;             // Label55
    QLabel *m_headingLabel = nullptr;                // Label68
    QLabel *m_timeLimitLabel = nullptr;              // Label66
    QLabel *m_testClock = nullptr;                   // Label6
    QLabel *m_clockWarning = nullptr;                // Label75
    QLabel *m_attentionLabel = nullptr;              // Label69 "Будьте уважні!"
    QLabel *m_correctionsCaption = nullptr;          // Label70
    QLabel *m_correctionsLeftLabel = nullptr;        // Label63
    SingleChoicePanel *m_singleChoice = nullptr;     // Panel1
    MultipleChoicePanel *m_multipleChoice = nullptr; // Panel2
    MatchingGridPanel *m_matchingGrid = nullptr;     // Panel3
    TypedAnswerPanel *m_typedAnswer = nullptr;       // Panel4
    TaskStrip *m_taskStrip = nullptr;
    PictureImage *m_previousTaskButton = nullptr;  // Image70
    PictureImage *m_nextTaskButton = nullptr;      // Image71
    PictureImage *m_finishButton = nullptr;        // Image72
    PictureImage *m_extraMaterialButton = nullptr; // Image73
};
