#include "core/mistakes/Mistakes.h"
#include "core/exam/TestRun.h"

#include <QTest>

class TestMistakes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theoryPicturePath_data();
    void theoryPicturePath();
    void wrongTasks_data();
    void wrongTasks();
};

void TestMistakes::theoryPicturePath_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("theory");
    QTest::newRow("the usual name") << QStringLiteral("3\\a_7.jpg") << QStringLiteral("3\\t_7.jpg");
    QTest::newRow("two small a, both replaced") << QStringLiteral("5\\a_2a.jpg") << QStringLiteral("5\\t_2t.jpg");
    QTest::newRow("capital A kept") << QStringLiteral("9\\A_a4.jpg") << QStringLiteral("9\\A_t4.jpg");
    QTest::newRow("Cyrillic а kept") << QStringLiteral("1\\а_3.jpg") << QStringLiteral("1\\а_3.jpg");
    QTest::newRow("in the folder too") << QStringLiteral("graf\\a_1.gif") << QStringLiteral("grtf\\t_1.gif");
    QTest::newRow("no a at all") << QStringLiteral("2\\b_1.jpg") << QStringLiteral("2\\b_1.jpg");
    QTest::newRow("empty") << QString() << QString();
}

void TestMistakes::theoryPicturePath()
{
    QFETCH(QString, task);
    QFETCH(QString, theory);
    QCOMPARE(::theoryPicturePath(task), theory);
}

void TestMistakes::wrongTasks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QList<int>>("tasks");
    QTest::newRow("tasks 3 and 7 of 20 wrong")
        << 20 << QStringLiteral("11011101111111111111") + QString(80, u'0') << QList<int>{3, 7};
    QTest::newRow("all solved") << 5 << QString(100, u'1') << QList<int>{};
    QTest::newRow("none solved") << 3 << QString(100, u'0') << QList<int>{1, 2, 3};
    QTest::newRow("positions after the count are not listed")
        << 2 << QStringLiteral("10") + QString(98, u'0') << QList<int>{2};
    QTest::newRow("a short record counts the rest as wrong") << 4 << QStringLiteral("11") << QList<int>{3, 4};
    QTest::newRow("a stray character is not solved") << 2 << QStringLiteral("1x") << QList<int>{2};
    QTest::newRow("no tasks") << 0 << QString(100, u'0') << QList<int>{};
}

void TestMistakes::wrongTasks()
{
    QFETCH(int, count);
    QFETCH(QString, map);
    QFETCH(QList<int>, tasks);
    TestRun run;
    for (int task = 1; task <= MaxTasks; ++task) {
        run.slot(task).MistakeTitle = QStringLiteral("Помилка %1").arg(task);
        run.slot(task).MistakePicture = QStringLiteral("3\\a_%1.jpg").arg(task);
    }
    const QList<MistakeEntry> entries = ::wrongTasks(run, count, map);
    QCOMPARE(entries.size(), tasks.size());
    for (int i = 0; i < tasks.size(); ++i) {
        QCOMPARE(entries[i].Task, tasks[i]);
        QCOMPARE(entries[i].Title, QStringLiteral("Помилка %1").arg(tasks[i]));
        QCOMPARE(entries[i].Picture, QStringLiteral("3\\a_%1.jpg").arg(tasks[i]));
    }
}

QTEST_APPLESS_MAIN(TestMistakes)
#include "tst_mistakes.moc"
