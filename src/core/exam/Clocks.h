#pragma once

#include <QString>

// Hours, minutes and seconds of one of the two clocks.
struct ClockCount {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // 00:07:05; each part at least two digits, a value of 100 or more in full.
    QString text() const;

    // The test clock does not carry minutes into hours: 61 minutes show as
    // 00:61:00, and the time limit compares with that minute count.
    void tickTest();
    // The work clock carries minutes into hours.
    void tickWork();

    bool operator==(const ClockCount &) const = default;
};

// Minute marks of a run, worked out at launch from the time limit.
struct WarningMinutes {
    QString HalfTimeMinute; // limit div 2, a leading "0" below 10
    QString FiveLeftMinute; // limit − 5
};
WarningMinutes warningMinutesFor(int timeLimit);

// What one tick of the test clock does after counting.
enum class TestClockEvent { None, HalfTime, FiveLeft };

struct TestClockTick {
    bool timeUp = false;                           // the limit, compared as text, equals the minutes
    TestClockEvent warning = TestClockEvent::None; // HalfTime, FiveLeft or None
};
TestClockTick testClockStep(const ClockCount &count, const QString &timeLimitText, const WarningMinutes &marks);

QString twoDigits(int value);
