#pragma once

#include <optional>

// How a task is answered, and the letter its task file gives that.
enum class AnswerKind { Single, Multiple, Grid, Typed };

char kindLetter(AnswerKind kind);

// The shape a task must have so that the answer sheet of its section shows it:
// a single choice of 4 or 5 boxes, or a matching grid (rows × 10 + letters).
struct TaskShape {
    AnswerKind kind = AnswerKind::Single;
    int layout = 4;
    bool operator==(const TaskShape &) const = default;
};

namespace SheetShapes {

// Whether the program has a section of this number (1 … 5 and 9).
bool isSection(int section);

// How many tasks the section's answer sheet has cells for.
int cellCount(int section);

// The shape of task `task` on the section's sheet; nothing when the sheet has
// no cell for it.
std::optional<TaskShape> expected(int section, int task);

// Points the sheet gives a fully right task of this shape: one per single
// choice, one per grid row.
int points(TaskShape shape);

} // namespace SheetShapes
