#include "core/exam/TestRun.h"

#include "core/text/Numbers.h"

Result<int> readTaskCount(const QString &text)
{
    const std::optional<int> n = Numbers::wholeNumber(text);
    if (!n)
        return Failure{{}, QStringLiteral("кількість завдань «%1» — не ціле число.").arg(text)};
    if (*n > MaxTasks)
        return Failure{{}, QStringLiteral("кількість завдань — %1, а тест вміщує не більше %2.").arg(*n).arg(MaxTasks)};
    if (*n < 0)
        return Failure{{}, QStringLiteral("кількість завдань — %1, а вона не буває менше 0.").arg(*n)};
    return *n;
}

Result<int> TestRun::taskCount() const
{
    return readTaskCount(TaskCount);
}

int TestRun::usableTaskCount() const
{
    const Result<int> n = taskCount();
    return n ? n.value() : 0;
}

void TestRun::resetSlots()
{
    for (TaskSlot &s : Slots) {
        s.Kind.clear();
        s.AnswerKey.clear();
        s.MistakePicture.clear();
        s.MistakeTitle.clear();
        s.Layout = 0;
        s.GivenAnswer = QString(13, u' ');
        s.ChoicePattern = QStringLiteral("0000000");
    }
}

void TestRun::resetCounters(int n, int first)
{
    for (int task = 1; task <= std::min(n, MaxTasks); ++task) {
        TaskSlot &s = slot(task);
        s.ChoiceChanges = first;
        s.RowChanges.fill(-1);
    }
}

int TestRun::correctionsUsed() const
{
    int used = 0;
    for (int task = 1; task <= usableTaskCount(); ++task) {
        const TaskSlot &s = slot(task);
        used += std::max(0, s.ChoiceChanges);
        for (int rowChanges : s.RowChanges)
            used += std::max(0, rowChanges);
    }
    return used;
}

int &TestRun::counter(int task, ChangeItem item)
{
    TaskSlot &s = slot(task);
    return item.row == 0 ? s.ChoiceChanges : s.RowChanges.at(std::size_t(item.row - 1));
}

int TestRun::counter(int task, ChangeItem item) const
{
    const TaskSlot &s = slot(task);
    return item.row == 0 ? s.ChoiceChanges : s.RowChanges.at(std::size_t(item.row - 1));
}

bool TestRun::changeAllowed(int task, ChangeItem item) const
{
    return !(correctionsUsed() >= MaxCorrections && counter(task, item) >= 0);
}

void TestRun::countChange(int task, ChangeItem item)
{
    ++counter(task, item);
}
