#include "core/exam/OpenTasks.h"

#include "core/sections/Sections.h"

namespace OpenTasks {

std::optional<int> first(const SolvedMap &solvedMap, int taskCount)
{
    return next(solvedMap, 0, taskCount);
}

std::optional<int> last(const SolvedMap &solvedMap, int taskCount)
{
    return previous(solvedMap, taskCount + 1);
}

std::optional<int> next(const SolvedMap &solvedMap, int current, int taskCount)
{
    for (int task = current + 1; task <= taskCount; ++task) {
        if (solvedMap.isOpen(task))
            return task;
    }
    return std::nullopt;
}

std::optional<int> previous(const SolvedMap &solvedMap, int current)
{
    for (int task = current - 1; task >= 1; --task) {
        if (solvedMap.isOpen(task))
            return task;
    }
    return std::nullopt;
}

} // namespace OpenTasks

ExtraMaterial extraMaterialFor(int sectionNumber, int task)
{
    const SectionFacts *facts = Sections::find(sectionNumber);
    if (!facts)
        return ExtraMaterial::None;
    if (facts->readingText.contains(task))
        return ExtraMaterial::ReadingText;
    if (facts->extraPicture.contains(task))
        return ExtraMaterial::Picture;
    return ExtraMaterial::None;
}

QString readingTextFileFor(int sectionNumber, int task)
{
    if (extraMaterialFor(sectionNumber, task) != ExtraMaterial::ReadingText)
        return {};
    return Sections::readingTextFile(sectionNumber);
}
