#pragma once

#include "Diagnostics.h"
#include "TaskSource.h"

#include <QString>

#include <optional>

namespace Validation {

// Checks a section read from sN.yaml against the answer sheet of section N:
// its number, time limit and closing lines, the count and order of its tasks,
// each task's shape, options, grid and key, and every text that goes into a
// Windows-1251 file. A section with fewer tasks than its sheet has cells is a
// warning while authors are still writing, a refusal when `complete` is asked.
void checkSection(const SectionSource &section, int fileSection, bool complete, Diagnostics &diagnostics);

// The first character of the text that Windows-1251 cannot hold, described
// for the author; nothing when the whole text fits.
std::optional<QString> foreignCharacter(const QString &text);

// The longest title the work-on-mistakes list shows whole.
inline constexpr int MistakeTitleLength = 22;

} // namespace Validation
