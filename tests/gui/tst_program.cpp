#include "Find.h"
#include "ProgramFixture.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/mistakes/MistakesWindow.h"

#include <QTest>

// Each routine that crosses windows, from the window where the student
// asks for it: which windows stand afterwards, which is active, and what
// the shared state and the state files hold.
class TestProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routines_data();
    void routines();
    void failedStepStopsTheRoutine();
    void reportWithoutWordProcessorSaysSo();
    void closingWithUnwritableStateFiles_data();
    void closingWithUnwritableStateFiles();
};

namespace {

enum class Routine { Finish, TimeUp, WorkOnMistakes, SheetToMain, Rerun, MistakesToMain, MistakesCloseBox };

// A control-test run with task 1 answered rightly, finished into the sheet.
void finishedRun(ProgramFixture &fx, int entry)
{
    fx.start();
    fx.registerStudent();
    fx.launchEntry(entry);
    ProgramFixture::settle();
    TaskSlot &first = fx.state().run.slot(1);
    first.GivenAnswer = first.AnswerKey;
}

QString shownWindows(Program &program)
{
    QStringList shown;
    for (const WindowBase *window : program.windows()) {
        if (window->isVisible())
            shown.append(window->objectName());
    }
    return shown.join(u' ');
}

} // namespace

void TestProgram::routines_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("routines");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("solved"); // the record in memory, as far as it is not 0
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<bool>("reportOffered");

    const int control = 5;
    const int first = 0;
    auto list = [](std::initializer_list<Routine> r) {
        QList<int> l;
        for (Routine x : r)
            l.append(int(x));
        return l;
    };
    QTest::newRow("finish") << control << list({Routine::Finish}) << "TForm1 TForm5"
                            << "TForm5"
                            << "1"
                            << "" << true;
    QTest::newRow("time up") << control << list({Routine::TimeUp}) << "TForm1 TForm5"
                             << "TForm5"
                             << "1"
                             << "" << true;
    QTest::newRow("work on mistakes") << first << list({Routine::Finish, Routine::WorkOnMistakes}) << "TForm1 TForm6"
                                      << "TForm6"
                                      << "1"
                                      << "" << true;
    QTest::newRow("sheet to main") << control << list({Routine::Finish, Routine::SheetToMain}) << "TForm1"
                                   << "TForm1"
                                   << ""
                                   << "1" << true;
    // The rerun keeps what was solved: the main window never became active.
    QTest::newRow("rerun") << first << list({Routine::Finish, Routine::WorkOnMistakes, Routine::Rerun})
                           << "TForm1 TForm4"
                           << "TForm4"
                           << "1"
                           << "" << true;
    QTest::newRow("mistakes to main") << first
                                      << list({Routine::Finish, Routine::WorkOnMistakes, Routine::MistakesToMain})
                                      << "TForm1"
                                      << "TForm1"
                                      << ""
                                      << "1" << true;
    QTest::newRow("mistakes close box") << first
                                        << list({Routine::Finish, Routine::WorkOnMistakes, Routine::MistakesCloseBox})
                                        << "TForm1 TForm4"
                                        << "TForm4"
                                        << "1"
                                        << "" << true;
}

void TestProgram::routines()
{
    QFETCH(int, entry);
    QFETCH(QList<int>, routines);
    QFETCH(QString, shown);
    QFETCH(QString, active);
    QFETCH(QString, solved);
    QFETCH(QString, snapshot);
    QFETCH(bool, reportOffered);

    ProgramFixture fx;
    finishedRun(fx, entry);
    Program &program = *fx.program;
    for (int routine : routines) {
        switch (Routine(routine)) {
        case Routine::Finish: program.finishTest(); break;
        case Routine::TimeUp:
            // The clock at the list's limit of 30 minutes.
            fx.state().testClock.minutes = 29;
            fx.state().testClock.seconds = 59;
            program.testClockTick();
            break;
        case Routine::WorkOnMistakes: program.openWorkOnMistakes(); break;
        case Routine::SheetToMain: program.backToMainFromSheet(); break;
        case Routine::Rerun: program.rerun(); break;
        case Routine::MistakesToMain: program.backToMainFromMistakes(); break;
        case Routine::MistakesCloseBox: program.mistakesWindow().useCloseBox(); break;
        }
        ProgramFixture::settle();
    }

    QCOMPARE(shownWindows(program), shown);
    QCOMPARE(program.activation().active()->objectName(), active);
    const auto pad = [](const QString &start) { return start + QString(SolvedMap::Length - start.size(), u'0'); };
    QCOMPARE(fx.state().solved.text(), pad(solved));
    QCOMPARE(fx.state().snapshot.text(), snapshot.isEmpty() ? QString() : pad(snapshot));
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), pad(solved).toLatin1());
    QCOMPARE(Find::picture(program.mainWindow(), "Image6")->isVisible(), reportOffered);
    QCOMPARE(program.testClockTimer().isActive(), false);
}

// A routine stops at the step that fails, behind the boundary of the window
// that asked for it: one message, the steps before done, none after.
void TestProgram::failedStepStopsTheRoutine()
{
    ProgramFixture fx;
    finishedRun(fx, 5);
    fx.program->finishTest();
    ProgramFixture::settle();
    QFile::remove(fx.pack.file(QStringLiteral("otbor/vybor.txt")));
    QVERIFY(QDir(fx.pack.path()).mkpath(QStringLiteral("otbor/vybor.txt")));

    Q_EMIT fx.program->answerSheetWindow().backToMainRequested();
    ProgramFixture::settle();
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("vybor.txt")),
             qPrintable(fx.log->errors.constFirst()));
    // The snapshot was kept before the write; the sheet did not close.
    QCOMPARE(fx.state().snapshot.isSolved(1), true);
    QVERIFY(fx.program->answerSheetWindow().isVisible());
}

void TestProgram::reportWithoutWordProcessorSaysSo()
{
    ProgramFixture fx;
    finishedRun(fx, 5);
    fx.program->finishTest();
    ProgramFixture::settle();
    fx.program->makeWorkReport();
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().startsWith(QStringLiteral("Звіт не створено")),
             qPrintable(fx.log->errors.constFirst()));
}

void TestProgram::closingWithUnwritableStateFiles_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ends");
    QTest::newRow("exit button") << "exit" << true;
    QTest::newRow("main window's close box") << "main" << true;
    QTest::newRow("test window's close box") << "test" << false;
    QTest::newRow("sheet's close box") << "sheet" << false;
}

// With the state files unwritable (a read-only medium), a close is one
// message and no crash, and the exit still ends the program.
void TestProgram::closingWithUnwritableStateFiles()
{
    QFETCH(QString, how);
    QFETCH(bool, ends);
    ProgramFixture fx;
    finishedRun(fx, 5);
    if (how == u"sheet") {
        fx.program->finishTest();
        ProgramFixture::settle();
    }
    for (const char *file : {"otbor/vybor.txt", "otbor/flagp.txt"}) {
        QFile::remove(fx.pack.file(QLatin1String(file)));
        QVERIFY(QDir(fx.pack.path()).mkpath(QLatin1String(file)));
    }
    fx.log->answers = {false}; // no report at the exit

    if (how == u"exit")
        Q_EMIT fx.program->mainWindow().exitRequested();
    else if (how == u"main")
        fx.program->mainWindow().useCloseBox();
    else if (how == u"test")
        fx.program->examWindow().useCloseBox();
    else
        fx.program->answerSheetWindow().useCloseBox();
    ProgramFixture::settle();

    QCOMPARE(fx.log->errors.size(), 1);
    const QString shown = shownWindows(*fx.program);
    QCOMPARE(shown.isEmpty(), ends);
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
