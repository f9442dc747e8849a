#include "core/exam/Clocks.h"

#include "core/text/Numbers.h"

QString twoDigits(int value)
{
    return value < 10 && value >= 0 ? u'0' + QString::number(value) : QString::number(value);
}

QString ClockCount::text() const
{
    return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
}

void ClockCount::tickTest()
{
    if (++seconds == 60) {
        ++minutes;
        seconds = 0;
    }
}

void ClockCount::tickWork()
{
    if (++seconds == 60) {
        ++minutes;
        seconds = 0;
    }
    if (minutes == 60) {
        ++hours;
        minutes = 0;
        seconds = 0;
    }
}

WarningMinutes warningMinutesFor(int timeLimit)
{
    return {twoDigits(timeLimit / 2), QString::number(timeLimit - 5)};
}

TestClockTick testClockStep(const ClockCount &count, const QString &timeLimitText, const WarningMinutes &marks)
{
    TestClockTick tick;
    tick.timeUp = timeLimitText == QString::number(count.minutes);
    // Both marks come from a number at launch, so they always read back.
    const bool half = Numbers::wholeNumber(marks.HalfTimeMinute) == count.minutes;
    const bool fiveLeft = Numbers::wholeNumber(marks.FiveLeftMinute) == count.minutes;
    if (fiveLeft)
        tick.warning = TestClockEvent::FiveLeft; // wins when both coincide (a limit of 10)
    else if (half)
        tick.warning = TestClockEvent::HalfTime;
    return tick;
}
