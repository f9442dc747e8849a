#include "SheetShapes.h"

#include "core/checking/SheetLayout.h"

#include <algorithm>

char kindLetter(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Single: return 't';
    case AnswerKind::Multiple: return 'f';
    case AnswerKind::Grid: return 's';
    case AnswerKind::Typed: return 'v';
    }
    return '?';
}

namespace {

// The sheet knows cells of two kinds only; several-answer and typed tasks have
// no cell on any section's sheet, so nothing maps to them.
std::optional<TaskShape> shapeOf(const LayoutRow &row)
{
    switch (row.Kind) {
    case PanelKind::ChoiceCell: return TaskShape{AnswerKind::Single, row.Letters};
    case PanelKind::GridCell: return TaskShape{AnswerKind::Grid, row.Rows * 10 + row.Letters};
    case PanelKind::LetterStrip:
    case PanelKind::Unused: break;
    }
    return std::nullopt;
}

} // namespace

namespace SheetShapes {

bool isSection(int section)
{
    return cellCount(section) > 0;
}

int cellCount(int section)
{
    const SectionLayout *layout = sheetLayoutOf(section);
    if (!layout)
        return 0;
    int count = 0;
    for (const LayoutRow &row : layout->Rows)
        count = std::max(count, row.LastTask);
    return count;
}

// The shapes come from the program's own sheet layout, so that a pack the
// builder accepts is one the sheet draws and scores as written.
std::optional<TaskShape> expected(int section, int task)
{
    const SectionLayout *layout = sheetLayoutOf(section);
    if (!layout)
        return std::nullopt;
    for (const LayoutRow &row : layout->Rows)
        if (task >= row.FirstTask && task <= row.LastTask)
            return shapeOf(row);
    return std::nullopt;
}

int points(TaskShape shape)
{
    return shape.kind == AnswerKind::Grid ? shape.layout / 10 : 1;
}

} // namespace SheetShapes
