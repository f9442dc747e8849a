#include "Find.h"
#include "TestWindowDriver.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Palette.h"

// The test clock as the test window shows it, tick by tick.
class TestTestClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ticks_data();
    void ticks();
};

namespace {
const QString HalfTime = QStringLiteral("     Половину часу            вичерпано");
const QString FiveLeft = QStringLiteral("   Залишилось 5 хв.");
} // namespace

void TestTestClock::ticks_data()
{
    QTest::addColumn<QString>("limit");
    // "tick clock warning": warning is "-" (hidden), "half" or "five".
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<int>("timeUpTick");
    QTest::addColumn<QString>("label66AfterFirstTick");

    const QString running = QStringLiteral("Час на виконання           тесту: %1 хв.");
    QTest::newRow("30") << "30" << QStringList{"1 00:00:01 -",       "899 00:14:59 -",  "900 00:15:00 half",
                                               "959 00:15:59 half",  "960 00:16:00 -",  "1500 00:25:00 five",
                                               "1559 00:25:59 five", "1560 00:26:00 -", "1799 00:29:59 -",
                                               "1800 00:30:00 -"}
                        << 1800 << running.arg(30);
    QTest::newRow("10: five minutes left wins over half time")
        << "10" << QStringList{"299 00:04:59 -", "300 00:05:00 five", "359 00:05:59 five", "360 00:06:00 -"} << 600
        << running.arg(10);
    QTest::newRow("90: minutes not carried into hours")
        << "90"
        << QStringList{"2700 00:45:00 half", "2760 00:46:00 -", "5100 00:85:00 five", "5399 00:89:59 -",
                       "5400 00:90:00 -"}
        << 5400 << running.arg(90);
    QTest::newRow("0: the first tick ends the test")
        << "0" << QStringList{"1 00:00:01 half"} << 1 << QStringLiteral("Час на проходження тесту: 0 хв.");
    QTest::newRow("5: five minutes left from the first tick")
        << "5" << QStringList{"1 00:00:01 five",   "59 00:00:59 five",  "60 00:01:00 -",
                              "120 00:02:00 half", "179 00:02:59 half", "180 00:03:00 -"}
        << 300 << QStringLiteral("Час на проходження тесту: 5 хв.");
}

void TestTestClock::ticks()
{
    QFETCH(QString, limit);
    QFETCH(QStringList, checks);
    QFETCH(int, timeUpTick);
    QFETCH(QString, label66AfterFirstTick);
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vopr9.txt"), Drive::taskList(limit, Drive::controlTasks(9)));
    Drive::launch(fx);
    MainWindow &main = fx.program->mainWindow();
    ExamWindow &w = fx.program->examWindow();
    Drive::click(Find::picture(w, "Image2"));
    Drive::click(Find::picture(w, "Image3"));
    QCOMPARE(Find::label(w, "Label63")->text(), QStringLiteral("4"));

    QHash<int, QStringList> expected;
    for (const QString &check : checks) {
        const QStringList parts = check.split(u' ');
        expected.insert(parts.at(0).toInt(), parts);
    }
    int tick = 0;
    int timeUpAt = 0;
    while (fx.program->testClockTimer().isActive() && tick < 6000) {
        fx.program->testClockTick();
        ++tick;
        if (tick == 1)
            QCOMPARE(Find::label(w, "Label66")->text(), label66AfterFirstTick);
        if (!timeUpAt && !fx.log->informed.isEmpty())
            timeUpAt = tick;
        const auto found = expected.constFind(tick);
        if (found == expected.constEnd())
            continue;
        const QString &clock = found->at(1);
        const QString &warning = found->at(2);
        QCOMPARE(Find::label(w, "Label6")->text(), clock);
        QCOMPARE(fx.state().lastTestTime, clock);
        QCOMPARE(Find::label(w, "Label75")->isHidden(), warning == u"-");
        if (warning != u"-") {
            QCOMPARE(Find::label(w, "Label75")->text(), warning == u"half" ? HalfTime : FiveLeft);
            QCOMPARE(Find::label(w, "Label75")->size(), QSize(warning == u"half" ? 145 : 150, 38));
            QVERIFY(Find::label(w, "Label75")->font().bold());
            QCOMPARE(Find::label(w, "Label75")->font().pointSize(), 11);
            QCOMPARE(Controls::textColour(Find::label(w, "Label75")), Palette::Warning);
        }
    }
    QCOMPARE(timeUpAt, timeUpTick);
    QCOMPARE(tick, timeUpTick);
    // Once, and everything the time-up does.
    QCOMPARE(fx.log->informed, QStringList{QStringLiteral("Увага!|Час на тестування вичерпано.")});
    QVERIFY(!fx.program->testClockTimer().isActive());
    QVERIFY(!w.isVisible());
    QVERIFY(fx.program->answerSheetWindow().isVisible());
    QVERIFY(Find::picture(main, "Image6")->isVisible());
    QVERIFY(Find::picture(main, "Image6")->isEnabled());
    // Not a finish: no record, the corrections figure stays.
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), QByteArray("0\r\n0\r\n"));
    QCOMPARE(Find::label(w, "Label63")->text(), QStringLiteral("4"));
    QCOMPARE(fx.state().run.slot(1).GivenAnswer, QStringLiteral("Б"));
    QVERIFY(fx.log->errors.isEmpty());
}

QTEST_MAIN(TestTestClock)
#include "tst_testclock.moc"
