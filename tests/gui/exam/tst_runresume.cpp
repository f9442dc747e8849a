#include "Find.h"
#include "StudentScript.h"
#include "TestWindowDriver.h"

#include "core/state/RunJournal.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/mistakes/MistakesWindow.h"

#include <QDir>

// A run stopped by a crash or a power cut: offered at the next start,
// continued exactly where it stopped, or refused when it cannot be.
class TestRunResume : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void continuesWhereItStopped_data();
    void continuesWhereItStopped();
    void continuesARerun();
    void declinedRunIsDiscarded();
    void journalThatCannotBeContinued_data();
    void journalThatCannotBeContinued();
    void journalEndsWithTheRun_data();
    void journalEndsWithTheRun();

private:
    StudentScript::Reference m_reference;
};

namespace {

const QString JournalFile = QStringLiteral("otbor/run-journal.json");

QStringList refusedJournals(const FixturePack &pack)
{
    return QDir(pack.file(QStringLiteral("otbor"))).entryList({QStringLiteral("run-journal.json.refused-*")});
}

// A run of the script up to `steps`, then the program gone without its exit.
void crashAfter(ProgramFixture &fx, int steps)
{
    Drive::launch(fx);
    for (int i = 0; i < steps; ++i)
        StudentScript::take(fx, StudentScript::Steps.at(i));
    fx.restart();
}

} // namespace

void TestRunResume::initTestCase()
{
    m_reference = StudentScript::uninterrupted();
    QCOMPARE(m_reference.states.size(), StudentScript::Steps.size() + 1);
}

void TestRunResume::continuesWhereItStopped_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("clock"); // the test clock when it stopped

    QTest::newRow("right after the launch") << 0 << "00:00:00";
    QTest::newRow("multiple choice half marked") << 5 << "00:00:07";
    QTest::newRow("grid row changed twice") << 15 << "00:14:59";
    QTest::newRow("in the middle of the typed word") << 19 << "00:15:00";
    QTest::newRow("all five corrections used") << 28 << "00:25:30";
    QTest::newRow("after a refused change") << 35 << "00:29:00";
    QTest::newRow("every step taken") << int(StudentScript::Steps.size()) << "00:03:00";
}

void TestRunResume::continuesWhereItStopped()
{
    QFETCH(int, steps);
    QFETCH(QString, clock);
    ProgramFixture fx;
    Drive::launch(fx);
    const QString title = fx.program->examWindow().windowTitle();
    for (int i = 0; i < steps; ++i)
        StudentScript::take(fx, StudentScript::Steps.at(i));
    // The clock as far as it came: the journal keeps up with every tick.
    const QStringList hms = clock.split(u':');
    fx.state().testClock = {0, hms[1].toInt(), hms[2].toInt()};
    fx.state().testClock.seconds -= 1;
    if (fx.state().testClock.seconds < 0) {
        fx.state().testClock.seconds = 59;
        fx.state().testClock.minutes -= 1;
    }
    if (clock != u"00:00:00")
        fx.program->testClockTick();
    const QString warningShown = Find::label(fx.program->examWindow(), "Label75")->isHidden()
                                     ? QString()
                                     : Find::label(fx.program->examWindow(), "Label75")->text();
    const QString limitLine = Find::label(fx.program->examWindow(), "Label66")->text();
    fx.restart();
    fx.log->answers = {true};
    fx.start();

    ExamWindow &w = fx.program->examWindow();
    QCOMPARE(fx.log->questions,
             QStringList{QStringLiteral("Незавершене тестування|Знайдено незавершене тестування («Контрольний тест», "
                                        "учень: Петренко Олена Іванівна). Продовжити його?|130")});
    QTRY_COMPARE(fx.program->activation().active(), &w);
    QVERIFY(fx.log->errors.isEmpty());
    QCOMPARE(w.windowTitle(), title);
    QCOMPARE(StudentScript::runState(fx).split(u'\n'), m_reference.states.at(steps).split(u'\n'));
    QCOMPARE(Find::label(w, "Label6")->text(), clock);
    QCOMPARE(Find::label(w, "Label66")->text(), limitLine);
    QCOMPARE(Find::label(w, "Label75")->isHidden() ? QString() : Find::label(w, "Label75")->text(), warningShown);
    QVERIFY(fx.program->testClockTimer().isActive());
    QVERIFY(fx.program->workClockTimer().isActive());
    // Registered as the student was: the name in place of the edits.
    const MainWindow &main = fx.program->mainWindow();
    QCOMPARE(Find::label(main, "Label1")->text(), QStringLiteral("Петренко"));
    QVERIFY(Find::edit(main, "Edit1")->isHidden());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("1"));

    for (int i = steps; i < StudentScript::Steps.size(); ++i)
        StudentScript::take(fx, StudentScript::Steps.at(i));
    QCOMPARE(StudentScript::runState(fx), m_reference.states.last());
    Drive::click(Find::picture(w, "Image72"));
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->answerSheetWindow());
    QCOMPARE(StudentScript::sheet(fx), m_reference.sheet);
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), m_reference.firstFinish);
    QVERIFY(!QFile::exists(fx.pack.file(JournalFile)));
}

namespace {

// Section 1, every task answered А: tasks 1, 5 and 9 right. Then work on
// mistakes and its rerun of the seven others, where changes are not counted.
void toRerun(ProgramFixture &fx)
{
    Drive::launch(fx, 0);
    ExamWindow &w = fx.program->examWindow();
    for (int task = 1; task <= 10; ++task) {
        Drive::press(w, QStringLiteral("А"));
        Drive::press(w, QStringLiteral("Right"));
    }
    Drive::click(Find::picture(w, "Image72"));
    ProgramFixture::settle();
    Drive::click(Find::picture(fx.program->answerSheetWindow(), "Image69"));
    ProgramFixture::settle();
    Drive::click(Find::picture(fx.program->mistakesWindow(), "Image3"));
    ProgramFixture::settle();
}

const QStringList RerunSteps{QStringLiteral("k:Б"), QStringLiteral("k:Right"), QStringLiteral("k:Г"),
                             QStringLiteral("k:В"), QStringLiteral("k:В"),     QStringLiteral("k:Right")};
const QStringList RerunRest{QStringLiteral("k:А"), QStringLiteral("k:Right"), QStringLiteral("k:Б"),
                            QStringLiteral("k:Right"), QStringLiteral("k:Г")};

// What the rerun holds beyond the run itself.
QString rerunState(ProgramFixture &fx)
{
    const ExamWindow &w = fx.program->examWindow();
    return StudentScript::runState(fx) + QStringLiteral("\nsolved ") + fx.state().solved.text().left(10)
           + QStringLiteral("\nclock ") + (Find::label(w, "Label6")->isHidden() ? u'-' : u'v')
           + QString::number(int(fx.program->testClockTimer().isActive())) + QStringLiteral("\nnumbers ") +
           [&w] {
               QString bold;
               for (int task = 1; task <= 10; ++task)
                   bold += Find::label(w, AnswerBoxes::TaskNumberNames[task - 1])->font().bold() ? u'b' : u'.';
               return bold;
           }()
           + QStringLiteral("\nreport ")
           + QString::number(int(Find::picture(fx.program->mainWindow(), "Image6")->isVisible()))
           + QStringLiteral("\nflag ") + QString::fromLatin1(fx.pack.bytes(QStringLiteral("otbor/flag.txt")));
}

QString finishedRerun(ProgramFixture &fx)
{
    Drive::click(Find::picture(fx.program->examWindow(), "Image72"));
    ProgramFixture::settle();
    const SheetResults &sheet = fx.state().sheet;
    return StudentScript::sheet(fx).join(u'\n')
           + QStringLiteral("\n%1 %2 %3 %4 %5")
                 .arg(sheet.points)
                 .arg(sheet.solvedCount)
                 .arg(sheet.maxPoints)
                 .arg(fx.state().firstFinish.corrections)
                 .arg(fx.state().solved.text().left(10));
}

} // namespace

void TestRunResume::continuesARerun()
{
    ProgramFixture reference;
    toRerun(reference);
    for (const QString &step : RerunSteps)
        StudentScript::take(reference, step);
    const QString stopped = rerunState(reference);
    for (const QString &step : RerunRest)
        StudentScript::take(reference, step);
    const QString finished = finishedRerun(reference);

    ProgramFixture fx;
    toRerun(fx);
    for (const QString &step : RerunSteps)
        StudentScript::take(fx, step);
    fx.restart();
    fx.start();
    QCOMPARE(fx.log->questions.size(), 1);
    QCOMPARE(fx.log->questions.first(),
             QStringLiteral("Незавершене тестування|Знайдено незавершене тестування («Фонетика. Графіка. Орфоепія. "
                            "Орфографія», учень: Петренко Олена Іванівна). Продовжити його?|130"));
    QTRY_COMPARE(fx.program->activation().active(), &fx.program->examWindow());
    QCOMPARE(rerunState(fx).split(u'\n'), stopped.split(u'\n'));
    for (const QString &step : RerunRest)
        StudentScript::take(fx, step);
    QCOMPARE(finishedRerun(fx).split(u'\n'), finished.split(u'\n'));
}

void TestRunResume::declinedRunIsDiscarded()
{
    ProgramFixture fx;
    crashAfter(fx, 10);
    QVERIFY(QFile::exists(fx.pack.file(JournalFile)));
    fx.log->answers = {false};
    fx.start();
    QCOMPARE(fx.log->questions.size(), 1);
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
    QVERIFY(!fx.program->examWindow().isVisible());
    QVERIFY(!Find::edit(fx.program->mainWindow(), "Edit1")->isHidden());
    QVERIFY(!QFile::exists(fx.pack.file(JournalFile)));
    QVERIFY(refusedJournals(fx.pack).isEmpty());
    // Nor is it offered again.
    fx.restart();
    fx.start();
    QCOMPARE(fx.log->questions.size(), 1);
}

void TestRunResume::journalThatCannotBeContinued_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a task file changed") << "sourcer/9/5.txt" << cp1251(QStringLiteral("t\r\n5\r\n9\\a_5.jpg\r\nА\r\n"))
                                         << "змінився файл «sourcer\\9\\5.txt»";
    QTest::newRow("the list changed") << "otbor/vopr9.txt"
                                      << cp1251(QStringLiteral("30\r\n2\r\n9\\1.txt\r\n9\\2.txt\r\n"))
                                      << "змінився файл «otbor\\vopr9.txt»";
    QTest::newRow("journal cut short") << "otbor/run-journal.json" << QByteArray("{\"journal\": 1, \"sect")
                                       << "пошкоджено";
}

void TestRunResume::journalThatCannotBeContinued()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    ProgramFixture fx;
    crashAfter(fx, 12);
    fx.pack.write(file, bytes);
    const QByteArray journal = fx.pack.bytes(JournalFile);
    fx.start();

    QVERIFY(fx.log->questions.isEmpty());
    QCOMPARE(fx.log->errors.size(), 1);
    const QString error = fx.log->errors.first();
    QVERIFY2(error.startsWith(QStringLiteral("Незавершене тестування не можна продовжити: ")), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!fx.program->examWindow().isVisible());
    QVERIFY(fx.state().run.CurrentTask == 0);
    // Moved aside whole, under the name the message gives.
    QVERIFY(!QFile::exists(fx.pack.file(JournalFile)));
    const QStringList aside = refusedJournals(fx.pack);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/") + aside.first()), journal);
    QVERIFY2(error.contains(aside.first()), qPrintable(error));
}

void TestRunResume::journalEndsWithTheRun_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("finish") << "finish";
    QTest::newRow("time up") << "time up";
    QTest::newRow("close box") << "close box";
    QTest::newRow("exit") << "exit";
}

void TestRunResume::journalEndsWithTheRun()
{
    QFETCH(QString, end);
    ProgramFixture fx;
    Drive::launch(fx);
    StudentScript::take(fx, StudentScript::Steps.at(0));
    QVERIFY(QFile::exists(fx.pack.file(JournalFile)));
    ExamWindow &w = fx.program->examWindow();
    if (end == u"finish") {
        Drive::click(Find::picture(w, "Image72"));
    } else if (end == u"time up") {
        fx.state().testClock = {0, 29, 59};
        fx.program->testClockTick();
        QCOMPARE(fx.log->informed.last(), QStringLiteral("Увага!|Час на тестування вичерпано."));
    } else if (end == u"close box") {
        w.useCloseBox();
        // The clock runs on and still ticks; no run is journalled again.
        fx.program->testClockTick();
    } else {
        fx.program->exit();
    }
    ProgramFixture::settle();
    QVERIFY(!QFile::exists(fx.pack.file(JournalFile)));
    fx.restart();
    fx.start();
    QVERIFY(fx.log->questions.isEmpty());
    QVERIFY(!fx.program->examWindow().isVisible());
}

QTEST_MAIN(TestRunResume)
#include "tst_runresume.moc"
