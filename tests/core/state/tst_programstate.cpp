#include "FixturePack.h"

#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"

#include <QDir>
#include <QTest>

#include <set>

class TestProgramState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsSolvedRecord_data();
    void readsSolvedRecord();
    void marksBeyondTheEnd();
    void snapshotKeepsTheRunBeforeClearing();
    void failedWriteStopsAtTheStep();
    void firstFinishIsRecordedOnce_data();
    void firstFinishIsRecordedOnce();
    void reportTellsSnapshotOrLastCheck();
    void launchTakesTheSectionsFacts();
    void everyControlTaskInOneSummaryArea();
};

namespace {

QString record(const QString &start)
{
    return start + QString(SolvedMap::Length - start.size(), u'0');
}

// The record file replaced by a folder: every rewrite of it fails.
void blockRecord(const FixturePack &pack)
{
    QFile::remove(pack.file(QStringLiteral("otbor/vybor.txt")));
    QVERIFY(QDir(pack.path()).mkpath(QStringLiteral("otbor/vybor.txt")));
}

} // namespace

void TestProgramState::readsSolvedRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("task");
    QTest::addColumn<bool>("solved");
    QTest::newRow("solved") << "01" << 2 << true;
    QTest::newRow("not solved") << "01" << 1 << false;
    QTest::newRow("beyond a short record") << "1" << 2 << false;
    QTest::newRow("stray character") << "2" << 1 << false;
    QTest::newRow("empty record") << "" << 1 << false;
    QTest::newRow("task 0") << "1" << 0 << false;
}

// Every reader of the record (navigation, checking, work on mistakes, the
// report) asks the record; a stray or missing character is an open task.
void TestProgramState::readsSolvedRecord()
{
    QFETCH(QString, text);
    QFETCH(int, task);
    QFETCH(bool, solved);
    const SolvedMap map(text);
    QCOMPARE(map.isSolved(task), solved);
    QCOMPARE(map.isOpen(task), !solved);
}

void TestProgramState::marksBeyondTheEnd()
{
    SolvedMap map{QStringLiteral("1")};
    map.markSolved(4);
    QCOMPARE(map.text(), QStringLiteral("1001"));
    QCOMPARE(map.solvedAmong(4), 2);
    QCOMPARE(map.normalised().text(), record(QStringLiteral("1001")));
}

void TestProgramState::snapshotKeepsTheRunBeforeClearing()
{
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    ProgramState state(files);
    state.solved = record(QStringLiteral("101"));
    QVERIFY(state.keepSnapshotAndClear().ok());
    QCOMPARE(state.snapshot.text(), record(QStringLiteral("101")));
    QCOMPARE(state.solved.text(), record(QString()));
    QCOMPARE(pack.bytes(QStringLiteral("otbor/vybor.txt")), QByteArray(SolvedMap::Length, '0'));
}

// A step that cannot write its file says so, and the steps after the write
// have not happened.
void TestProgramState::failedWriteStopsAtTheStep()
{
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    ProgramState state(files);
    state.runMode = 2;
    state.solved = record(QStringLiteral("11"));
    blockRecord(pack);

    const Status cleared = state.clearAtMainWindow();
    QVERIFY(!cleared.ok());
    QVERIFY2(cleared.failure().text().contains(QStringLiteral("vybor.txt")), qPrintable(cleared.failure().text()));
    QCOMPARE(state.runMode, 2);
    QCOMPARE(state.solved.text(), record(QStringLiteral("11")));

    // Leaving for the main window keeps the snapshot and clears memory first.
    QVERIFY(!state.keepSnapshotAndClear().ok());
    QCOMPARE(state.snapshot.text(), record(QStringLiteral("11")));
    QCOMPARE(state.solved.text(), record(QString()));
}

void TestProgramState::firstFinishIsRecordedOnce_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("corrections");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("first finish") << QByteArray("0\r\n0\r\n") << 3 << QByteArray("1\r\n3\r\n");
    QTest::newRow("finished before") << QByteArray("1\r\n2\r\n") << 0 << QByteArray("1\r\n2\r\n");
    // A record nobody can read holds no finish of this launch.
    QTest::newRow("unreadable") << QByteArray("так") << 3 << QByteArray("1\r\n3\r\n");
}

void TestProgramState::firstFinishIsRecordedOnce()
{
    QFETCH(QByteArray, before);
    QFETCH(int, corrections);
    QFETCH(QByteArray, after);
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    ProgramState state(files);
    pack.write(QStringLiteral("otbor/flagp.txt"), before);
    state.run.TaskCount = QStringLiteral("3");
    state.run.resetCounters(3, -1);
    for (int task = 1; task <= 3; ++task) {
        state.run.countChange(task, ChangeItem::singleChoice());
        state.run.countChange(task, ChangeItem::singleChoice());
    }
    QCOMPARE(state.run.correctionsUsed(), 3);

    QVERIFY(state.recordFirstFinish().ok());
    QCOMPARE(state.firstFinish.corrections, corrections);
    QCOMPARE(pack.bytes(QStringLiteral("otbor/flagp.txt")), after);
}

void TestProgramState::reportTellsSnapshotOrLastCheck()
{
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    ProgramState state(files);
    state.sheet.checkedSolved = record(QStringLiteral("1"));
    state.workClock.tickWork();
    QCOMPARE(state.reportValues(QStringLiteral("25.12.2026"), QString()).SolvedRecord.text(),
             record(QStringLiteral("1")));
    QCOMPARE(state.reportValues(QString(), QString()).WorkClockText, QStringLiteral("00:00:01"));

    state.snapshot = record(QStringLiteral("01"));
    QCOMPARE(state.reportValues(QString(), QString()).SolvedRecord.text(), record(QStringLiteral("01")));
}

// The launch of section 5 reads the header of list 6 and sets its own run
// mode; the thematic sections keep the mode the main window set.
void TestProgramState::launchTakesTheSectionsFacts()
{
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    ProgramState state(files);
    pack.write(QStringLiteral("otbor/vopr6.txt"), QByteArray("45\r\n2\r\n"));
    pack.write(QStringLiteral("otbor/vopr5.txt"), QByteArray("30\r\n0\r\n"));
    const SectionFacts &text = *Sections::find(5);
    const Result<ListHeader> header = state.checkLaunch(text);
    QVERIFY(header.ok());
    QCOMPARE(header->TimeLimitText, QStringLiteral("45"));
    state.chooseSection(text, header.value());
    QCOMPARE(state.runMode, 2);
    QVERIFY(state.beginLaunch().ok());
    QCOMPARE(pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("2"));

    state.runMode = 0;
    state.chooseSection(*Sections::find(1), header.value());
    QCOMPARE(state.runMode, 0);
}

void TestProgramState::everyControlTaskInOneSummaryArea()
{
    const SectionFacts &control = *Sections::find(9);
    std::multiset<int> tasks;
    for (const SummaryArea &area : control.summaryAreas) {
        tasks.insert(area.tasks.begin(), area.tasks.end());
        // The line says how many tasks it counts.
        QVERIFY2(area.line.contains(QStringLiteral("%1 запропоновано").arg(area.tasks.size())), qPrintable(area.line));
    }
    QCOMPARE(int(tasks.size()), MaxTasks);
    for (int task = 1; task <= MaxTasks; ++task)
        QCOMPARE(int(tasks.count(task)), 1);
}

QTEST_APPLESS_MAIN(TestProgramState)
#include "tst_programstate.moc"
