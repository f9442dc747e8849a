#include "FixturePack.h"

#include "core/checking/Checking.h"
#include "core/state/AttemptRecord.h"
#include "core/state/ProgramState.h"

#include <QTest>

// The attempt made from what a check left in the state, through the real
// check and totals on a copy of the test pack.
class TestAttemptRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void attemptOfTheCheck_data();
    void attemptOfTheCheck();
};

namespace {

const QStringList Keys{QStringLiteral("А"), QStringLiteral("В"), QStringLiteral("В"), QStringLiteral("Г")};

} // namespace

void TestAttemptRecord::attemptOfTheCheck_data()
{
    QTest::addColumn<QStringList>("given");    // as the boxes hold them, blanks included
    QTest::addColumn<QString>("recordBefore"); // the record the check reads
    QTest::addColumn<bool>("rerun");
    QTest::addColumn<QString>("solved");        // per task, as kept
    QTest::addColumn<QStringList>("keptGiven"); // trimmed
    QTest::addColumn<int>("points");

    QTest::newRow("first check") << QStringList{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("  В   "),
                                                QStringLiteral("    ")}
                                 << QString() << false << "1010"
                                 << QStringList{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                                                QString()}
                                 << 2;
    // Task 2 was mended before; its box still holds the first answer, yet it stays solved.
    QTest::newRow("rerun keeps the tasks solved before")
        << QStringList{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("Б"), QStringLiteral("Г")} << "0100"
        << true << "1101"
        << QStringList{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("Б"), QStringLiteral("Г")} << 3;
}

void TestAttemptRecord::attemptOfTheCheck()
{
    QFETCH(QStringList, given);
    QFETCH(QString, recordBefore);
    QFETCH(bool, rerun);
    QFETCH(QString, solved);
    QFETCH(QStringList, keptGiven);
    QFETCH(int, points);

    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    QVERIFY(files.writeSolvedMap(SolvedMap(recordBefore)).ok());
    ProgramState state(files);
    state.student = {QStringLiteral("Петренко"), QStringLiteral("Олена"), QStringLiteral("Іванівна")};
    state.run.SectionNumber = 1;
    state.run.TaskCount = QStringLiteral("4");
    for (int task = 1; task <= 4; ++task) {
        TaskSlot &slot = state.run.slot(task);
        slot.Kind = QStringLiteral("t");
        slot.Layout = 4;
        slot.GivenAnswer = given.at(task - 1);
        slot.AnswerKey = Keys.at(task - 1) + QStringLiteral("  ");
        slot.MistakeTitle = QStringLiteral("Тема %1  ").arg(task);
    }
    state.run.slot(1).ChoiceChanges = 2;
    state.run.slot(3).ChoiceChanges = 1;
    state.testClock = {0, 12, 5};
    state.workClock = {1, 2, 3};
    QVERIFY(state.check().ok());
    const SheetTotals totals = state.takeTotals();

    const QDateTime at(QDate(2026, 12, 25), QTime(10, 30, 15));
    const Attempt attempt = makeAttempt(state, {QStringLiteral("id-1"), at, rerun});

    QCOMPARE(attempt.id, QStringLiteral("id-1"));
    QCOMPARE(attempt.checkedAt, at);
    QCOMPARE(attempt.rerun, rerun);
    QCOMPARE(attempt.surname + u'|' + attempt.name + u'|' + attempt.patronymic,
             QStringLiteral("Петренко|Олена|Іванівна"));
    QCOMPARE(attempt.section, 1);
    QCOMPARE(attempt.taskCount, 4);
    QCOMPARE(attempt.solved, int(solved.count(u'1')));
    QCOMPARE(attempt.points, points);
    QCOMPARE(attempt.points, totals.Points);
    QCOMPARE(attempt.maxPoints, *sectionMaxPoints(1));
    QCOMPARE(attempt.corrections, 3);
    QCOMPARE(attempt.testTime, QStringLiteral("00:12:05"));
    QCOMPARE(attempt.workTime, QStringLiteral("01:02:03"));
    QCOMPARE(attempt.tasks.size(), 4);
    for (int task = 1; task <= 4; ++task) {
        const TaskOutcome &outcome = attempt.tasks.at(task - 1);
        QCOMPARE(outcome.task, task);
        QCOMPARE(outcome.solved, solved.at(task - 1) == u'1');
        QCOMPARE(outcome.given, keptGiven.at(task - 1));
        QCOMPARE(outcome.key, Keys.at(task - 1));
        QCOMPARE(outcome.topic, QStringLiteral("Тема %1").arg(task));
    }
}

QTEST_GUILESS_MAIN(TestAttemptRecord)
#include "tst_attemptrecord.moc"
