#include "core/exam/OpenTasks.h"

namespace OpenTasks {

bool isOpen(const QString &solvedMap, int task)
{
    return task > solvedMap.size() || solvedMap.at(task - 1) == u'0';
}

bool isSolved(const QString &solvedMap, int task)
{
    return task <= solvedMap.size() && solvedMap.at(task - 1) == u'1';
}

std::optional<int> first(const QString &solvedMap, int taskCount)
{
    return next(solvedMap, 0, taskCount);
}

std::optional<int> last(const QString &solvedMap, int taskCount)
{
    return previous(solvedMap, taskCount + 1);
}

std::optional<int> next(const QString &solvedMap, int current, int taskCount)
{
    for (int task = current + 1; task <= taskCount; ++task) {
        if (isOpen(solvedMap, task))
            return task;
    }
    return std::nullopt;
}

std::optional<int> previous(const QString &solvedMap, int current)
{
    for (int task = current - 1; task >= 1; --task) {
        if (isOpen(solvedMap, task))
            return task;
    }
    return std::nullopt;
}

} // namespace OpenTasks

ExtraMaterial ExtraMaterialFor(int sectionNumber, int task)
{
    if (sectionNumber == 5 && task >= 9 && task <= 17)
        return ExtraMaterial::ReadingText;
    if (sectionNumber == 9 && task >= 33 && task <= 40)
        return ExtraMaterial::ReadingText;
    if (sectionNumber == 9 && task >= 6 && task <= 8)
        return ExtraMaterial::Picture;
    return ExtraMaterial::None;
}

QString ReadingTextFile(int sectionNumber, int task)
{
    if (ExtraMaterialFor(sectionNumber, task) != ExtraMaterial::ReadingText)
        return {};
    return QStringLiteral("sourcer\\%1\\text.txt").arg(sectionNumber);
}
