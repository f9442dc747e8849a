#include "core/exam/TestRun.h"

#include "core/content/TextFile.h"

#include <algorithm>

int TestRun::taskCountValue() const
{
    return std::clamp(TextFile::wholeNumber(TaskCount).value_or(0), 0, MaxTasks);
}

void TestRun::ResetSlots()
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

void TestRun::ResetCounters(int n, int first)
{
    for (int task = 1; task <= std::min(n, MaxTasks); ++task) {
        TaskSlot &s = slot(task);
        s.ChoiceChanges = first;
        s.RowChanges.fill(-1);
    }
}

int TestRun::CorrectionsUsed() const
{
    int used = 0;
    for (int task = 1; task <= taskCountValue(); ++task) {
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

bool TestRun::ChangeAllowed(int task, ChangeItem item) const
{
    return !(CorrectionsUsed() >= MaxCorrections && counter(task, item) >= 0);
}

void TestRun::CountChange(int task, ChangeItem item)
{
    ++counter(task, item);
}
