#include "core/exam/Clocks.h"

#include <QTest>

class TestClocks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clockText_data();
    void clockText();
    void workClockCarriesHours();
    void testClockKeepsMinutes();
    void warningMinutes_data();
    void warningMinutes();
    void testClockEvents_data();
    void testClockEvents();
};

void TestClocks::clockText_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << 0 << 0 << "00:00:00";
    QTest::newRow("one digit") << 0 << 7 << 5 << "00:07:05";
    QTest::newRow("minutes past 59") << 0 << 61 << 0 << "00:61:00";
    QTest::newRow("hundred") << 0 << 100 << 59 << "00:100:59";
}

void TestClocks::clockText()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(QString, text);
    QCOMPARE((ClockCount{h, m, s}.text()), text);
}

void TestClocks::workClockCarriesHours()
{
    ClockCount work;
    for (int i = 0; i < 3600; ++i)
        work.tickWork();
    QCOMPARE(work.text(), QStringLiteral("01:00:00"));
}

void TestClocks::testClockKeepsMinutes()
{
    ClockCount test;
    for (int i = 0; i < 61 * 60; ++i)
        test.tickTest();
    QCOMPARE(test.text(), QStringLiteral("00:61:00"));
}

void TestClocks::warningMinutes_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("fiveLeft");
    QTest::newRow("7") << 7 << "03"
                       << "2";
    QTest::newRow("40") << 40 << "20"
                        << "35";
    QTest::newRow("3") << 3 << "01"
                       << "-2";
    QTest::newRow("90") << 90 << "45"
                        << "85";
}

void TestClocks::warningMinutes()
{
    QFETCH(int, limit);
    QFETCH(QString, half);
    QFETCH(QString, fiveLeft);
    const WarningMinutes marks = warningMinutesFor(limit);
    QCOMPARE(marks.HalfTimeMinute, half);
    QCOMPARE(marks.FiveLeftMinute, fiveLeft);
}

void TestClocks::testClockEvents_data()
{
    QTest::addColumn<QString>("limitText");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("timeUp");
    QTest::addColumn<int>("warning");
    const int none = int(TestClockEvent::None), half = int(TestClockEvent::HalfTime),
              five = int(TestClockEvent::FiveLeft);
    QTest::newRow("30 at 15 half") << "30" << 15 << false << half;
    QTest::newRow("30 at 25 five left") << "30" << 25 << false << five;
    QTest::newRow("30 at 30 time up") << "30" << 30 << true << none;
    QTest::newRow("30 at 16 nothing") << "30" << 16 << false << none;
    QTest::newRow("10 at 5 five-left wins") << "10" << 5 << false << five;
    QTest::newRow("0 at 0 time up") << "0" << 0 << true << half;
    QTest::newRow("5 at 0 five left") << "5" << 0 << false << five;
    QTest::newRow("5 at 2 half") << "5" << 2 << false << half;
    QTest::newRow("leading zero never ends") << "07" << 7 << false << none;
    QTest::newRow("leading blank never ends") << " 7" << 7 << false << none;
}

void TestClocks::testClockEvents()
{
    QFETCH(QString, limitText);
    QFETCH(int, minutes);
    QFETCH(bool, timeUp);
    QFETCH(int, warning);
    const int limit = limitText.trimmed().toInt();
    const TestClockTick tick = testClockStep(ClockCount{0, minutes, 0}, limitText, warningMinutesFor(limit));
    QCOMPARE(tick.timeUp, timeUp);
    QCOMPARE(int(tick.warning), warning);
}

QTEST_APPLESS_MAIN(TestClocks)
#include "tst_clocks.moc"
