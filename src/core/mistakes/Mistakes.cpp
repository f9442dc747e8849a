#include "core/mistakes/Mistakes.h"

#include "core/exam/TestRun.h"

#include <algorithm>

QList<MistakeEntry> wrongTasks(const TestRun &run, int count, const SolvedMap &solvedMap)
{
    QList<MistakeEntry> entries;
    for (int task = 1; task <= std::min(count, MaxTasks); ++task) {
        const bool solved = solvedMap.isSolved(task);
        if (solved)
            continue;
        const TaskSlot &slot = run.slot(task);
        entries.append({task, slot.MistakeTitle, slot.MistakePicture});
    }
    return entries;
}

QString theoryPicturePath(const QString &taskPicture)
{
    QString theory = taskPicture;
    std::replace(theory.begin(), theory.end(), QChar(u'a'), QChar(u't'));
    return theory;
}
