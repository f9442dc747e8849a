#include "core/exam/TestRun.h"

#include <QTest>

// A step of a scripted run: a click on the single-choice boxes of a task
// (row 0) or on a row of its grid, and whether it is to be accepted.
struct Click {
    int task;
    int row;
    bool accepted;
};
Q_DECLARE_METATYPE(QList<Click>)

class TestTestRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void correctionsRule_data();
    void correctionsRule();
    void resetSlotsKeepsPictureTopicHeading();
    void resetCountersTouchesOnlyTheFirstN();
    void usableTaskCount_data();
    void usableTaskCount();
};

static Click sc(int task, bool accepted = true)
{
    return {task, 0, accepted};
}
static Click row(int task, int r, bool accepted = true)
{
    return {task, r, accepted};
}

void TestTestRun::correctionsRule_data()
{
    QTest::addColumn<int>("firstCounter");
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<int>("used");

    QTest::newRow("first answer is no correction") << -1 << QList<Click>{sc(1)} << 0;
    QTest::newRow("same box again counts") << -1 << QList<Click>{sc(1), sc(1)} << 1;
    QTest::newRow("first answers of many tasks") << -1 << QList<Click>{sc(1), sc(2), sc(3), row(4, 1), row(4, 2)} << 0;
    QTest::newRow("four, then a fifth on another task")
        << -1 << QList<Click>{sc(1), sc(1), sc(1), sc(1), sc(1), sc(2), sc(2)} << 5;
    QTest::newRow("sixth change refused, first answers still taken")
        << -1
        << QList<Click>{sc(1), sc(1), sc(1), sc(1), sc(1), sc(1), sc(2), sc(2, false), row(3, 1), row(3, 1, false),
                        sc(4)}
        << 5;
    QTest::newRow("grid row answered then changed three times")
        << -1 << QList<Click>{row(3, 2), row(3, 2), row(3, 2), row(3, 2)} << 3;
    QTest::newRow("rerun: single choice never counts")
        << -1000 << QList<Click>{sc(1), sc(1), sc(1), sc(1), sc(1), sc(1), sc(1), sc(1), sc(1), sc(1)} << 0;
    QTest::newRow("rerun: grid rows still limited")
        << -1000 << QList<Click>{row(3, 1), row(3, 1),        row(3, 1), row(3, 1), row(3, 1),
                                 row(3, 1), row(3, 1, false), sc(1),     sc(1)}
        << 5;
}

void TestTestRun::correctionsRule()
{
    QFETCH(int, firstCounter);
    QFETCH(QList<Click>, clicks);
    QFETCH(int, used);
    TestRun run;
    run.TaskCount = QStringLiteral("10");
    run.resetCounters(10, firstCounter);
    for (const Click &click : clicks) {
        const ChangeItem item = click.row == 0 ? ChangeItem::singleChoice() : ChangeItem::gridRow(click.row);
        QCOMPARE(run.changeAllowed(click.task, item), click.accepted);
        if (click.accepted)
            run.countChange(click.task, item);
        QVERIFY(run.correctionsUsed() <= MaxCorrections);
    }
    QCOMPARE(run.correctionsUsed(), used);
    QCOMPARE(run.correctionsLeft(), MaxCorrections - used);
}

void TestTestRun::resetSlotsKeepsPictureTopicHeading()
{
    TestRun run;
    TaskSlot &s = run.slot(7);
    s.Kind = QStringLiteral("s");
    s.Layout = 54;
    s.Picture = QStringLiteral("9\\a_7.jpg");
    s.AnswerKey = QStringLiteral("А");
    s.MistakePicture = QStringLiteral("9\\a_7.jpg");
    s.MistakeTitle = QStringLiteral("Помилка");
    s.RevisionTopic = QStringLiteral("Тема");
    s.Heading = QStringLiteral("Заголовок");
    s.GivenAnswer = QStringLiteral("Б");
    s.ChoicePattern = QStringLiteral("0100000");
    run.resetSlots();
    QCOMPARE(s.Kind, QString());
    QCOMPARE(s.Layout, 0);
    QCOMPARE(s.AnswerKey, QString());
    QCOMPARE(s.MistakePicture, QString());
    QCOMPARE(s.MistakeTitle, QString());
    QCOMPARE(s.GivenAnswer, QString(13, u' '));
    QCOMPARE(s.ChoicePattern, QStringLiteral("0000000"));
    QCOMPARE(s.Picture, QStringLiteral("9\\a_7.jpg"));
    QCOMPARE(s.RevisionTopic, QStringLiteral("Тема"));
    QCOMPARE(s.Heading, QStringLiteral("Заголовок"));
}

void TestTestRun::resetCountersTouchesOnlyTheFirstN()
{
    TestRun run;
    run.TaskCount = QStringLiteral("40");
    run.resetCounters(40, -1);
    run.countChange(12, ChangeItem::singleChoice());
    run.countChange(12, ChangeItem::singleChoice());
    run.resetCounters(10, -1000);
    QCOMPARE(run.slot(10).ChoiceChanges, -1000);
    QCOMPARE(run.slot(12).ChoiceChanges, 1);
    // Slots beyond TaskCount never enter the count.
    run.TaskCount = QStringLiteral("10");
    QCOMPARE(run.correctionsUsed(), 0);
}

void TestTestRun::usableTaskCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "27" << 27;
    QTest::newRow("blanks") << " 9 " << 9;
    QTest::newRow("not a number") << "дев'ять" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("more than the slots") << "41" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestTestRun::usableTaskCount()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    TestRun run;
    run.TaskCount = text;
    QCOMPARE(run.usableTaskCount(), value);
}

QTEST_APPLESS_MAIN(TestTestRun)
#include "tst_testrun.moc"
