#include "gui/Program.h"

#include "gui/report/BackgroundReport.h"

#include "core/exam/OpenTasks.h"
#include "core/report/WordBridge.h"
#include "core/report/WorkReport.h"
#include "core/sections/Sections.h"
#include "core/state/AttemptRecord.h"
#include "core/text/Dates.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/sidewindows/BlankWindow.h"
#include "gui/sidewindows/FilmWindow.h"
#include "gui/sidewindows/PictureWindow.h"
#include "gui/sidewindows/ReadingTextWindow.h"
#include "gui/sidewindows/HelpWindow.h"
#include "gui/results/ResultsWindow.h"
#include "gui/widgets/ErrorBoundary.h"

#include <QApplication>
#include <QStandardPaths>
#include <QDir>
#include <QProcess>
#include <QCoreApplication>
#include <QUuid>

Program::Program(Options options)
    : m_messages(options.messages ? std::move(options.messages) : std::make_unique<QtMessageService>()),
      m_taskBar(options.taskBar ? std::move(options.taskBar) : TaskBar::forThisDesktop()),
      m_content(std::move(options.content), std::move(options.stateRoot)),
      m_pictures(m_content.root()),
      m_services{*m_messages, m_activation, [this] { return madeWindows(); }, m_pictures, m_content},
      m_programFolder(std::move(options.programFolder)),
      m_makeWordBridge(std::move(options.makeWordBridge)),
      m_reportRoot(std::move(options.reportRoot)),
      m_reportBound(options.reportBound),
      m_reportFallbackFolder(std::move(options.reportFallbackFolder)),
      m_state(m_content),
      m_journal(m_content.stateRoot()),
      m_results(std::move(options.results))
{
    m_content.removeInterruptedRewrites();
    m_journal.removeInterruptedWrites();
    m_testTimer.setInterval(1000);
    m_workTimer.setInterval(1000);
    makeWindows();
    if (m_results)
        m_main->offerResults();
}

// The windows are children of the main window; they go before it does.
Program::~Program()
{
    m_resultsWindow.reset();
    m_help.reset();
    m_reading.reset();
    m_picture.reset();
    m_about.reset();
    m_mistakes.reset();
    m_sheet.reset();
    m_exam.reset();
    m_blank.reset();
    m_film.reset();
    m_main.reset();
}

template<typename Window>
MadeWhenNeeded<Window> Program::whenNeeded(std::function<std::unique_ptr<Window>()> make,
                                           std::function<void(Window &)> wire)
{
    return MadeWhenNeeded<Window>(std::move(make), [this, wire = std::move(wire)](Window &window) {
        window.centre();
        if (!m_today.isEmpty())
            window.showDate(m_today);
        if (wire)
            wire(window);
    });
}

void Program::makeWindows()
{
    m_main = std::make_unique<MainWindow>(m_services, m_state);
    m_main->centre();
    wireMainWindow();
    // The run's slots start empty with the program, not with the test
    // window, which is made later: a run continued after a crash is in them
    // by then.
    m_state.run.resetSlots();
    QWidget *owner = m_main.get();
    m_film = whenNeeded<FilmWindow>([this, owner] { return std::make_unique<FilmWindow>(m_services, owner); });
    m_blank = whenNeeded<BlankWindow>([this, owner] { return std::make_unique<BlankWindow>(m_services, owner); });
    m_exam = whenNeeded<ExamWindow>([this, owner] { return std::make_unique<ExamWindow>(m_services, m_state, owner); },
                                    [this](ExamWindow &exam) { wireExamWindow(exam); });
    m_sheet = whenNeeded<AnswerSheetWindow>(
        [this, owner] { return std::make_unique<AnswerSheetWindow>(m_services, m_state, owner); },
        [this](AnswerSheetWindow &sheet) { wireAnswerSheetWindow(sheet); });
    m_mistakes = whenNeeded<MistakesWindow>(
        [this, owner] { return std::make_unique<MistakesWindow>(m_services, m_state, owner); },
        [this](MistakesWindow &mistakes) { wireMistakesWindow(mistakes); });
    m_about = whenNeeded<AboutWindow>([this, owner] { return std::make_unique<AboutWindow>(m_services, owner); });
    m_picture = whenNeeded<PictureWindow>([this, owner] { return std::make_unique<PictureWindow>(m_services, owner); });
    m_reading = whenNeeded<ReadingTextWindow>([this, owner] {
        return std::make_unique<ReadingTextWindow>(m_services, m_state, owner);
    });

    connect(&m_testTimer, &QTimer::timeout, this, [this] { guardedBy(*m_main, [this] { testClockTick(); }); });
    connect(&m_workTimer, &QTimer::timeout, this, [this] { guardedBy(*m_main, [this] { workClockTick(); }); });
}

void Program::wireMainWindow()
{
    MainWindow *main = m_main.get();
    connect(main, &MainWindow::activated, this, [this] { guardedBy(*m_main, [this] { mainWindowActivated(); }); });
    connect(main, &MainWindow::sectionChosen, this,
            [this](int section) { guardedBy(*m_main, [this, section] { launchSection(section); }); });
    connect(main, &MainWindow::filmRequested, this, [this] { m_film->show(); });
    connect(main, &MainWindow::aboutRequested, this, &Program::showAbout);
    connect(main, &MainWindow::resultsRequested, this, [this] { guardedBy(*m_main, [this] { openResults(); }); });
    connect(main, &MainWindow::helpRequested, this, [this] { guardedBy(*m_main, [this] { openHelp(); }); });
    connect(main, &MainWindow::reportRequested, this, [this] {
        guardedBy(*m_main, [this] {
            m_workTimer.stop();
            makeWorkReport();
        });
    });
    connect(main, &MainWindow::exitRequested, this, [this] { guardedBy(*m_main, [this] { exit(); }); });
    connect(main, &MainWindow::closeBoxUsed, this, [this] { guardedBy(*m_main, [this] { mainWindowClosed(); }); });
}

void Program::wireExamWindow(ExamWindow &exam)
{
    connect(&exam, &ExamWindow::finishRequested, this, [this] { guardedBy(*m_exam, [this] { finishTest(); }); });
    connect(&exam, &ExamWindow::extraMaterialRequested, this,
            [this] { guardedBy(*m_exam, [this] { openExtraMaterial(); }); });
    connect(&exam, &ExamWindow::closeBoxUsed, this, [this] {
        guardedBy(*m_exam, [this] {
            endJournal();
            must(m_state.clearSolvedRecord());
        });
    });
    connect(&exam, &ExamWindow::runChanged, this, &Program::writeJournal);
}

void Program::wireAnswerSheetWindow(AnswerSheetWindow &sheet)
{
    connect(&sheet, &AnswerSheetWindow::workOnMistakesRequested, this,
            [this] { guardedBy(*m_sheet, [this] { openWorkOnMistakes(); }); });
    connect(&sheet, &AnswerSheetWindow::backToMainRequested, this,
            [this] { guardedBy(*m_sheet, [this] { backToMainFromSheet(); }); });
    connect(&sheet, &AnswerSheetWindow::closeBoxUsed, this,
            [this] { guardedBy(*m_sheet, [this] { must(m_state.clearSolvedRecord()); }); });
    connect(&sheet, &AnswerSheetWindow::checked, this, &Program::recordCheck);
}

void Program::wireMistakesWindow(MistakesWindow &mistakes)
{
    connect(&mistakes, &MistakesWindow::rerunRequested, this, [this] { guardedBy(*m_mistakes, [this] { rerun(); }); });
    connect(&mistakes, &MistakesWindow::backToMainRequested, this,
            [this] { guardedBy(*m_mistakes, [this] { backToMainFromMistakes(); }); });
    // Closing work on mistakes leads back into the test, not to the main window.
    connect(&mistakes, &MistakesWindow::closeBoxUsed, this, [this] { m_exam->show(); });
}

void Program::guardedBy(WindowBase &window, const std::function<void()> &routine)
{
    window.guarded(routine);
}

void Program::start()
{
    m_main->show();
    // After the main window's activation, which clears the record on disk
    // that a continued run writes back.
    QTimer::singleShot(0, this, [this] { guardedBy(*m_main, [this] { offerUnfinishedRun(); }); });
}

BlankWindow &Program::blankWindow() const
{
    return *m_blank;
}

FilmWindow &Program::filmWindow() const
{
    return *m_film;
}

ExamWindow &Program::examWindow() const
{
    return *m_exam;
}

AnswerSheetWindow &Program::answerSheetWindow() const
{
    return *m_sheet;
}

MistakesWindow &Program::mistakesWindow() const
{
    return *m_mistakes;
}

AboutWindow &Program::aboutWindow() const
{
    return *m_about;
}

PictureWindow &Program::pictureWindow() const
{
    return *m_picture;
}

ReadingTextWindow &Program::readingTextWindow() const
{
    return *m_reading;
}

QList<WindowBase *> Program::windows() const
{
    QList<WindowBase *> all{m_main.get(),     m_film.get(),  m_blank.get(),   m_exam.get(),   m_sheet.get(),
                            m_mistakes.get(), m_about.get(), m_picture.get(), m_reading.get()};
    all.removeAll(nullptr);
    return all;
}

QList<WindowBase *> Program::madeWindows() const
{
    QList<WindowBase *> made{m_main.get(),     m_film.ifMade(),    m_blank.ifMade(),
                             m_exam.ifMade(),  m_sheet.ifMade(),   m_mistakes.ifMade(),
                             m_about.ifMade(), m_picture.ifMade(), m_reading.ifMade()};
    made.removeAll(nullptr);
    return made;
}

void Program::mainWindowActivated()
{
    m_taskBar->hide();
    if (ExamWindow *exam = m_exam.ifMade())
        exam->hideExtraMaterialButton();
    m_today = todayText();
    for (WindowBase *window : madeWindows())
        window->showDate(m_today);
    must(m_state.clearAtMainWindow());
}

void Program::launchSection(int sectionNumber)
{
    const SectionFacts *section = Sections::find(sectionNumber);
    if (!section)
        return;
    const ListHeader header = must(m_state.checkLaunch(*section));
    if (!section->controlTest)
        m_exam->hideExtraMaterialButton();
    m_main->highlightEntry(sectionNumber);
    m_exam->showTimeLimit(header.TimeLimitText);
    m_state.chooseSection(*section, header);
    m_checksOfLaunch = 0;
    m_resultsFailureShown = false;
    m_exam->emptyAnswerBoxes();
    must(m_state.beginLaunch());
    m_exam->hideAcceptedMarks();
    must(m_state.resetTestClock(*section));
    m_testTimer.start();
    m_workTimer.start();
    m_exam->showTestClock();
    must(m_state.takeTaskCount(*section, header));
    m_main->withdrawReport();
    // A new run: the report of the last one was not asked for.
    m_preparedOffice.discard();
    m_exam->show();
    beginJournal();
}

void Program::finishTest()
{
    // First: a crash after the finish must not offer the finished run again.
    endJournal();
    // Not being able to write the first-finish record must not keep the
    // student from the answers: say so and go on.
    if (const Status written = m_state.recordFirstFinish(); !written)
        m_messages->error(m_exam.get(), written.failure().text());
    m_testTimer.stop();
    m_main->offerReport();
    m_preparedOffice.prepare(m_makeWordBridge);
    m_exam->resetCorrectionsShown();
    m_checkToRecord = true;
    m_exam->hide();
    m_sheet->show();
}

void Program::openExtraMaterial()
{
    WindowBase *window = nullptr;
    switch (extraMaterialFor(m_state.run.SectionNumber, m_state.run.CurrentTask)) {
    case ExtraMaterial::ReadingText: window = m_reading.get(); break;
    case ExtraMaterial::Picture: window = m_picture.get(); break;
    case ExtraMaterial::None: return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void Program::openWorkOnMistakes()
{
    // Work on mistakes first, so the main window never becomes active in
    // between: its activation would clear the record just checked.
    m_mistakes->show();
    m_sheet->hide();
}

void Program::backToMainFromSheet()
{
    must(m_state.keepSnapshotAndClear());
    m_main->enableReport();
    must(m_state.resetCounters(-1));
    m_sheet->hide();
}

void Program::backToMainFromMistakes()
{
    must(m_state.keepSnapshotAndClear());
    m_main->enableReport();
    m_main->offerReport();
    m_mistakes->hide();
}

void Program::rerun()
{
    // A wrong single-choice answer may be changed as often as the student
    // likes; grid rows start again as not answered and stay limited.
    must(m_state.resetCounters(-1000));
    m_exam->hideTestClock();
    // The test window first: the main window must not become active in
    // between and clear the record the rerun works from.
    m_exam->show();
    m_mistakes->hide();
    beginJournal();
}

void Program::makeWorkReport()
{
    WorkReportValues values = m_state.reportValues(todayText(), m_programFolder);
    PreparedOffice::Taken prepared = m_preparedOffice.take();
    std::unique_ptr<WordBridge> word = std::move(prepared.word);
    if (!word && m_makeWordBridge)
        word = m_makeWordBridge();
    if (!word) {
        m_messages->error(m_main.get(), QStringLiteral("Звіт не створено: для звіту потрібен LibreOffice Writer. "
                                                       "Установіть пакет «libreoffice-writer» і спробуйте ще раз."));
        return;
    }
    values.FallbackFolder = m_reportFallbackFolder;
    if (m_reportRoot)
        values.ReportRoot = *m_reportRoot;
    QList<QWidget *> held;
    for (WindowBase *window : madeWindows())
        held.append(window);
    const Status made = makeReportInBackground(*word, values, m_reportBound, held, prepared.waitUntilReady);
    m_state.sheet.maxPoints = values.MaxPoints;
    if (!made)
        m_messages->error(m_main.get(), made.failure().text());
    else if (!values.SavedElsewhere.isEmpty())
        m_messages->inform(m_main.get(), QStringLiteral("Звіт збережено"),
                           QStringLiteral("Папку «report» поруч із програмою не можна записати, тому звіт "
                                          "збережено у файл «%1».")
                               .arg(QDir::toNativeSeparators(values.SavedElsewhere)));
}

QString Program::defaultReportFallbackFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString() : documents + QStringLiteral("/Звіти ЗНО");
}

void Program::exit()
{
    if (m_main->reportOffered()) {
        if (m_messages->askYesNo(m_main.get(), QStringLiteral("Увага!"),
                                 QStringLiteral("Роздрукувати результати роботи?"), 130)) {
            m_workTimer.stop();
            makeWorkReport();
        }
    }
    // The exit always ends the program; a record it cannot write is said.
    reportFailure(m_state.resetFirstFinishRecord());
    m_taskBar->show();
    quit();
}

void Program::mainWindowClosed()
{
    // The default close of the main window ends the program; these steps
    // come after it.
    quit();
    reportFailure(m_state.resetFirstFinishRecord());
    m_taskBar->show();
}

void Program::reportFailure(const Status &status)
{
    if (!status)
        m_messages->error(m_main.get(), status.failure().text());
}

void Program::showAbout()
{
    m_about->show();
    m_about->raise();
}

void Program::openHelp()
{
    Result<QString> page = m_content.root().locate(QStringLiteral("sourcer\\help.htm"));
    if (!page) {
        m_messages->error(m_main.get(), page.failure().text() + QStringLiteral(" Довідку не відкрито."));
        return;
    }
    // The desktop's viewer first, started without a shell. It tells only by
    // its exit status that it found nothing to show the page with; then the
    // program shows it itself.
    auto *viewer = new QProcess(this);
    const QString file = page.value();
    connect(viewer, &QProcess::finished, this, [this, viewer, file](int code, QProcess::ExitStatus status) {
        viewer->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            guardedBy(*m_main, [this, file] { showHelpHere(file); });
    });
    connect(viewer, &QProcess::errorOccurred, this, [this, viewer, file](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        viewer->deleteLater();
        guardedBy(*m_main, [this, file] { showHelpHere(file); });
    });
    viewer->start(m_pageViewer, {file});
}

void Program::showHelpHere(const QString &page)
{
    if (!m_help)
        m_help = std::make_unique<HelpWindow>(m_main.get());
    if (!m_help->showPage(page))
        m_messages->error(m_main.get(), QStringLiteral("Файл довідки «%1» не вдалося прочитати. Довідку не відкрито.")
                                            .arg(QDir::toNativeSeparators(page)));
}

void Program::quit()
{
    endJournal();
    m_preparedOffice.discard();
    for (WindowBase *window : madeWindows())
        window->hide();
    QCoreApplication::quit();
}

void Program::testClockTick()
{
    m_state.testClock.tickTest();
    const QString shown = m_state.testClock.text();
    m_exam->updateTestClock(shown);
    m_state.lastTestTime = shown;
    const TestClockTick tick = testClockStep(m_state.testClock, m_state.run.TimeLimitText, m_state.warningMinutes);
    if (tick.timeUp)
        timeUp();
    showClockTick(tick);
    writeJournal();
}

void Program::showClockTick(const TestClockTick &tick)
{
    if (tick.warning == TestClockEvent::HalfTime)
        m_exam->showClockWarning(QStringLiteral("     Половину часу            вичерпано"), 145);
    else if (tick.warning == TestClockEvent::FiveLeft)
        m_exam->showClockWarning(QStringLiteral("   Залишилось 5 хв."), 150);
    else if (!tick.timeUp)
        m_exam->clearClockWarning(m_state.run.TimeLimitText);
}

void Program::timeUp()
{
    endJournal();
    m_testTimer.stop();
    m_messages->inform(m_exam.get(), QStringLiteral("Увага!"), QStringLiteral("Час на тестування вичерпано."));
    m_main->enableReport();
    // Without this the control test, which offers no work on mistakes,
    // could never be reported after its time ran out.
    m_main->offerReport();
    m_preparedOffice.prepare(m_makeWordBridge);
    m_checkToRecord = true;
    m_exam->hide();
    m_sheet->show();
}

void Program::workClockTick()
{
    m_state.workClock.tickWork();
    m_main->showWorkClock(m_state.workClock.text());
}

void Program::beginJournal()
{
    // A run whose task could not be shown has nothing to continue.
    if (m_state.run.CurrentTask == 0)
        return;
    Result<QList<ContentDigest>> digests = digestContent(m_content.root(), m_state.run.SectionNumber);
    m_journalFailed = false;
    if (!digests) {
        m_messages->error(m_exam.get(),
                          QStringLiteral("Тестування не вдасться продовжити після збою: ") + digests.failure().text());
        return;
    }
    m_runContent = std::move(digests).value();
    m_journalling = true;
    writeJournal();
}

void Program::writeJournal()
{
    if (!m_journalling)
        return;
    RunJournal journal;
    journal.takeFrom(m_state);
    const ExamWindow::RunView view = m_exam->runView();
    for (int task : view.acceptedTasks) {
        if (task <= journal.tasks.size())
            journal.tasks[task - 1].accepted = true;
    }
    journal.typedText = view.typedText;
    journal.gridRow = view.gridRow;
    journal.testClockRunning = m_testTimer.isActive();
    journal.testClockShown = m_exam->isTestClockShown();
    journal.workClockRunning = m_workTimer.isActive();
    journal.reportOffered = m_main->reportOffered();
    journal.reportEnabled = m_main->reportEnabled();
    journal.content = m_runContent;
    // Said once: the student goes on with the run either way.
    if (const Status written = m_journal.write(journal); !written && !m_journalFailed) {
        m_journalFailed = true;
        m_messages->error(m_exam.get(),
                          QStringLiteral("Тестування не вдасться продовжити після збою: ") + written.failure().text());
    }
}

void Program::endJournal()
{
    m_journalling = false;
    m_journal.remove();
}

void Program::refuseJournal(const Failure &why)
{
    const Result<QString> aside = m_journal.moveAside();
    QString text = QStringLiteral("Незавершене тестування не можна продовжити: ") + why.text();
    if (aside)
        text += QStringLiteral(" Його запис збережено у файлі «%1».").arg(QDir::toNativeSeparators(aside.value()));
    else
        // Never read again at the next start, and never lost: the student is told.
        text += QStringLiteral(" Його запис не вдалося відкласти: ") + aside.failure().text();
    m_messages->error(m_main.get(), text);
}

void Program::offerUnfinishedRun()
{
    if (!m_journal.exists())
        return;
    const Result<RunJournal> journal = m_journal.read();
    if (!journal) {
        refuseJournal(journal.failure());
        return;
    }
    if (const Status same = checkContent(journal.value(), m_content.root()); !same) {
        refuseJournal(same.failure());
        return;
    }
    const RunJournal &j = journal.value();
    QString title = sectionTitle(j.sectionNumber);
    if (title.endsWith(u'.'))
        title.chop(1);
    const QString question = QStringLiteral("Знайдено незавершене тестування («%1», учень: %2 %3 %4). Продовжити його?")
                                 .arg(title, j.surname, j.name, j.patronymic);
    if (!m_messages->askYesNo(m_main.get(), QStringLiteral("Незавершене тестування"), question, 130)) {
        m_journal.remove();
        return;
    }
    resumeRun(j);
}

void Program::resumeRun(const RunJournal &journal)
{
    m_main->registerAs(journal.surname, journal.name, journal.patronymic);
    m_main->highlightEntry(journal.sectionNumber);
    journal.applyTo(m_state);
    // What the answer sheet reads from disk, as the run left it there.
    must(m_content.writeSolvedMap(m_state.solved));
    must(m_content.writeRunMode(m_state.runMode));
    must(m_content.writeFirstFinish(m_state.firstFinish.flag, m_state.firstFinish.corrections));

    m_exam->showTimeLimit(journal.timeLimitText);
    m_exam->updateTestClock(journal.lastTestTime.isEmpty() ? journal.testClock.text() : journal.lastTestTime);
    if (journal.testClock.hours != 0 || journal.testClock.minutes != 0 || journal.testClock.seconds != 0)
        showClockTick(testClockStep(journal.testClock, journal.timeLimitText, m_state.warningMinutes));
    if (journal.testClockShown)
        m_exam->showTestClock();
    else
        m_exam->hideTestClock();
    m_main->showWorkClock(journal.workClock.text());
    if (journal.reportEnabled)
        m_main->enableReport();
    if (journal.reportOffered)
        m_main->offerReport();
    else
        m_main->withdrawReport();

    m_exam->showResumed({[&] {
                             QList<int> accepted;
                             for (int task = 1; task <= journal.tasks.size(); ++task) {
                                 if (journal.tasks.at(task - 1).accepted)
                                     accepted.append(task);
                             }
                             return accepted;
                         }(),
                         journal.typedText, journal.gridRow});
    if (journal.testClockRunning)
        m_testTimer.start();
    if (journal.workClockRunning)
        m_workTimer.start();
    m_runContent = journal.content;
    m_journalFailed = false;
    m_journalling = m_state.run.CurrentTask != 0;
    writeJournal();
}

void Program::recordCheck()
{
    if (!m_checkToRecord)
        return;
    m_checkToRecord = false;
    const bool rerun = m_checksOfLaunch++ > 0;
    if (!m_results)
        return;
    const CheckMoment moment{QUuid::createUuid().toString(QUuid::WithoutBraces), QDateTime::currentDateTime(), rerun};
    const Status kept = m_results->add(makeAttempt(m_state, moment));
    if (kept || m_resultsFailureShown)
        return;
    m_resultsFailureShown = true;
    m_messages->error(m_sheet.get(), QStringLiteral("Результат цієї перевірки не збережено в «Мої результати». %1 "
                                                    "Працюйте далі: бланк відповідей показує результат як завжди.")
                                         .arg(kept.failure().text()));
}

int Program::runTeachersView(ResultsStore &server)
{
    ResultsWindow window(server, ResultsAudience::Teacher, nullptr);
    window.setAttribute(Qt::WA_QuitOnClose);
    QApplication::setQuitOnLastWindowClosed(true);
    window.showResults();
    return QApplication::exec();
}

void Program::openResults()
{
    if (!m_results)
        return;
    if (!m_resultsWindow)
        m_resultsWindow = std::make_unique<ResultsWindow>(*m_results, ResultsAudience::Student, m_main.get());
    m_resultsWindow->showResults();
}
