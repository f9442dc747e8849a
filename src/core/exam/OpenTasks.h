#pragma once

#include <QString>

#include <optional>

#include "core/state/SolvedMap.h"

// Which tasks of a run the student can move between: the open ones of the
// solved record. In a first run every task is open; in a rerun only the ones
// answered wrongly.
namespace OpenTasks {

// The lowest and highest open task of 1 … taskCount.
std::optional<int> first(const SolvedMap &solvedMap, int taskCount);
std::optional<int> last(const SolvedMap &solvedMap, int taskCount);
// The nearest open task above `current` (up to taskCount) or below it.
std::optional<int> next(const SolvedMap &solvedMap, int current, int taskCount);
std::optional<int> previous(const SolvedMap &solvedMap, int current);

} // namespace OpenTasks

// The extra material some tasks refer to: the reading text of section 5
// (tasks 9–17) and of the control test (33–40), and the short text in a
// picture for the control test's tasks 6–8.
enum class ExtraMaterial { None, ReadingText, Picture };

ExtraMaterial extraMaterialFor(int sectionNumber, int task);

// The reading text a task refers to ("sourcer\5\text.txt"), or empty.
QString readingTextFileFor(int sectionNumber, int task);
