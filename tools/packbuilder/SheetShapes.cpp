#include "SheetShapes.h"

#include <array>

char kindLetter(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Single:
        return 't';
    case AnswerKind::Multiple:
        return 'f';
    case AnswerKind::Grid:
        return 's';
    case AnswerKind::Typed:
        return 'v';
    }
    return '?';
}

namespace {

struct ShapeRun {
    int section;
    int first;
    int last;
    TaskShape shape;
};

constexpr TaskShape Choice4{AnswerKind::Single, 4};
constexpr TaskShape Choice5{AnswerKind::Single, 5};
constexpr TaskShape Grid54{AnswerKind::Grid, 54};
constexpr TaskShape Grid53{AnswerKind::Grid, 53};
constexpr TaskShape Grid52{AnswerKind::Grid, 52};
constexpr TaskShape Grid44{AnswerKind::Grid, 44};

// The cells of each section's answer sheet, in task order. The sheet is fixed
// per section, so a task of another shape would be scored or drawn wrongly.
constexpr std::array Runs{
    ShapeRun{1, 1, 30, Choice4},

    ShapeRun{2, 1, 14, Choice4},
    ShapeRun{2, 15, 16, Grid54},
    ShapeRun{2, 17, 17, Grid44},
    ShapeRun{2, 18, 18, Grid54},

    ShapeRun{3, 1, 16, Choice4},
    ShapeRun{3, 17, 19, Grid54},
    ShapeRun{3, 20, 22, Grid53},
    ShapeRun{3, 23, 25, Grid54},
    ShapeRun{3, 26, 26, Grid52},
    ShapeRun{3, 27, 27, Grid54},

    ShapeRun{4, 1, 19, Choice4},
    ShapeRun{4, 20, 20, Grid54},
    ShapeRun{4, 21, 21, Grid53},
    ShapeRun{4, 22, 22, Grid54},
    ShapeRun{4, 23, 23, Grid53},
    ShapeRun{4, 24, 27, Grid54},

    ShapeRun{5, 1, 5, Choice4},
    ShapeRun{5, 6, 6, Grid53},
    ShapeRun{5, 7, 8, Grid54},
    ShapeRun{5, 9, 17, Choice4},

    ShapeRun{9, 1, 8, Choice4},
    ShapeRun{9, 9, 26, Choice5},
    ShapeRun{9, 27, 27, Grid44},
    ShapeRun{9, 28, 32, Grid54},
    ShapeRun{9, 33, 40, Choice4},
};

} // namespace

namespace SheetShapes {

bool isSection(int section)
{
    return cellCount(section) > 0;
}

int cellCount(int section)
{
    int count = 0;
    for (const ShapeRun &run : Runs)
        if (run.section == section && run.last > count)
            count = run.last;
    return count;
}

std::optional<TaskShape> expected(int section, int task)
{
    for (const ShapeRun &run : Runs)
        if (run.section == section && task >= run.first && task <= run.last)
            return run.shape;
    return std::nullopt;
}

int points(TaskShape shape)
{
    return shape.kind == AnswerKind::Grid ? shape.layout / 10 : 1;
}

} // namespace SheetShapes
