#pragma once

#include "core/content/ContentFiles.h"
#include "core/content/ContentRoot.h"
#include "core/state/ProgramState.h"
#include "core/state/RunJournal.h"
#include "gui/frame/ActivationRecord.h"
#include "gui/frame/MadeWhenNeeded.h"
#include "gui/frame/WindowBase.h"
#include "gui/report/PreparedOffice.h"
#include "gui/widgets/MessageService.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/TaskBar.h"
#include "store/ResultsStore.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class MainWindow;
class FilmWindow;
class BlankWindow;
class ExamWindow;
class AnswerSheetWindow;
class MistakesWindow;
class AboutWindow;
class PictureWindow;
class ReadingTextWindow;
class HelpWindow;
class ResultsWindow;
class WordBridge;

// The program: the one place that knows all nine windows. It makes them
// once, in the order MainWindow … ReadingTextWindow, owns what they share
// (the ProgramState and the services), and holds every step that crosses
// windows as one routine, run behind the error boundary of the window that
// asked for it. The windows only tell what the student asked for.
class Program : public QObject {
    Q_OBJECT
public:
    struct Options {
        ContentRoot content = ContentRoot::currentFolder();
        // Where the three state files live; the content's when not given.
        std::optional<ContentRoot> stateRoot;
        QString programFolder; // holds sourcer\zvit.doc (the program's or the content's folder); ends with '/'
        // Holds report\ ; not given: the program folder; empty: reports go to the fallback folder.
        std::optional<QString> reportRoot;
        std::unique_ptr<MessageService> messages; // a box service of the test's own, or the real one
        std::unique_ptr<TaskBar> taskBar;
        std::function<std::unique_ptr<WordBridge>()> makeWordBridge;
        // The whole report, print dialog aside; each office call has its own bound.
        std::chrono::milliseconds reportBound{60000};
        // Where reports go when report\ beside the program cannot take them.
        QString reportFallbackFolder = defaultReportFallbackFolder();
        // Where every check is kept; none: nothing is kept and "Мої результати" is not offered.
        std::shared_ptr<ResultsStore> results;
    };
    static QString defaultReportFallbackFolder();

    // The teacher's view alone (every student's attempts on the school's
    // server), without the trainer's windows; returns when it is closed.
    static int runTeachersView(ResultsStore &server);

    explicit Program(Options options);
    ~Program() override;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Shows the main window; its activation follows from the event loop.
    void start();

    ProgramState &state() { return m_state; }
    // All nine, in their order; a window not needed yet is made.
    QList<WindowBase *> windows() const;
    // The windows made so far, in the same order.
    QList<WindowBase *> madeWindows() const;

    const ActivationRecord &activation() const { return m_activation; }
    const ContentFiles &content() const { return m_content; }
    PictureCache &pictures() { return m_pictures; }

    MainWindow &mainWindow() const { return *m_main; }
    BlankWindow &blankWindow() const;
    FilmWindow &filmWindow() const;
    ExamWindow &examWindow() const;
    AnswerSheetWindow &answerSheetWindow() const;
    MistakesWindow &mistakesWindow() const;
    AboutWindow &aboutWindow() const;
    PictureWindow &pictureWindow() const;
    // The help page's own window, made when the desktop could not show the page.
    HelpWindow *helpWindow() const { return m_help.get(); }
    // The program the desktop opens a page with (xdg-open); tests stand in.
    void setPageViewer(QString program) { m_pageViewer = std::move(program); }
    ReadingTextWindow &readingTextWindow() const;
    // "Мої результати", made when first opened.
    ResultsWindow *resultsWindow() const { return m_resultsWindow.get(); }

    // The routines that cross windows. Each stops at the step that fails.
    void mainWindowActivated();
    void launchSection(int sectionNumber);
    void finishTest();
    void openExtraMaterial();
    void openWorkOnMistakes();
    void backToMainFromSheet();
    void backToMainFromMistakes();
    void rerun();
    void makeWorkReport();
    void exit();
    void mainWindowClosed();
    void showAbout();
    void openHelp();
    void showHelpHere(const QString &page);
    // A run a crash or a power cut stopped: offered at start, continued on
    // the task where the student was, or refused when it cannot be.
    void offerUnfinishedRun();
    void resumeRun(const RunJournal &journal);
    const RunJournalFile &journalFile() const { return m_journal; }
    // The check the answer sheet just ran, kept when it follows a finish.
    void recordCheck();
    void openResults();

    // One second of each clock.
    void testClockTick();
    void workClockTick();
    QTimer &testClockTimer() { return m_testTimer; }
    QTimer &workClockTimer() { return m_workTimer; }

private:
    void makeWindows();
    void wireMainWindow();
    void wireExamWindow(ExamWindow &exam);
    void wireAnswerSheetWindow(AnswerSheetWindow &sheet);
    void wireMistakesWindow(MistakesWindow &mistakes);
    // A window made when first needed is placed as the others and shows the
    // date of the last return to the main window.
    template<typename Window>
    MadeWhenNeeded<Window> whenNeeded(std::function<std::unique_ptr<Window>()> make,
                                      std::function<void(Window &)> wire = {});
    void timeUp();
    void showClockTick(const TestClockTick &tick);
    // The journal of the run in progress: from the first task shown to its end.
    void beginJournal();
    void writeJournal();
    void endJournal();
    void refuseJournal(const Failure &why);
    void quit();
    // A failed step that must not stop the routine: one message, and on.
    void reportFailure(const Status &status);
    // Runs a routine behind the error boundary of the window it serves.
    void guardedBy(WindowBase &window, const std::function<void()> &routine);

    std::unique_ptr<MessageService> m_messages;
    std::unique_ptr<TaskBar> m_taskBar;
    ContentFiles m_content;
    PictureCache m_pictures;
    ActivationRecord m_activation;
    WindowServices m_services;
    QString m_programFolder;
    std::function<std::unique_ptr<WordBridge>()> m_makeWordBridge;
    std::optional<QString> m_reportRoot;
    PreparedOffice m_preparedOffice;
    std::chrono::milliseconds m_reportBound;
    QString m_reportFallbackFolder;
    ProgramState m_state;
    QTimer m_testTimer;
    QTimer m_workTimer;
    QString m_today; // as the main window's last activation showed it
    RunJournalFile m_journal;
    bool m_journalling = false;
    bool m_journalFailed = false; // said once per run
    QList<ContentDigest> m_runContent;
    std::shared_ptr<ResultsStore> m_results;
    // A finish or the time running out asks for the next check to be kept;
    // the sheet checks again at each of its activations, and those are not.
    bool m_checkToRecord = false;
    int m_checksOfLaunch = 0;
    bool m_resultsFailureShown = false; // one message per launch

    std::unique_ptr<MainWindow> m_main;
    MadeWhenNeeded<FilmWindow> m_film;
    MadeWhenNeeded<BlankWindow> m_blank;
    MadeWhenNeeded<ExamWindow> m_exam;
    MadeWhenNeeded<AnswerSheetWindow> m_sheet;
    MadeWhenNeeded<MistakesWindow> m_mistakes;
    MadeWhenNeeded<AboutWindow> m_about;
    MadeWhenNeeded<PictureWindow> m_picture;
    MadeWhenNeeded<ReadingTextWindow> m_reading;
    std::unique_ptr<HelpWindow> m_help;
    std::unique_ptr<ResultsWindow> m_resultsWindow;
    QString m_pageViewer = QStringLiteral("xdg-open");
};
