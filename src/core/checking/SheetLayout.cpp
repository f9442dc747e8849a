#include "core/checking/SheetLayout.h"

#include "core/checking/Checking.h"
#include "core/exam/TestRun.h"

#include <algorithm>

namespace {

constexpr std::array<int, 7> ChoiceRowTops{161, 221, 252, 283, 314, 345, 376};
constexpr int GridRowATop = 426;
constexpr int GridRowBTop = 586;
constexpr int LetterStripTop = 122;
constexpr int FirstPanelWidth = 900;

const std::vector<int> GridRowA{37, 38, 39, 40, 41, 51};
const std::vector<int> GridRowB{52, 53, 54, 55, 56, 57};

std::vector<int> panelRange(int first, int last)
{
    std::vector<int> panels;
    for (int p = first; p <= last; ++p)
        panels.push_back(p);
    return panels;
}

SheetPlan moveAll(const std::vector<int> &panels, int top)
{
    SheetPlan plan;
    for (int p : panels)
        plan.append(SheetOp::move(p, top));
    return plan;
}

SheetPlan hideRowOneD()
{
    SheetPlan plan;
    for (int p = 1; p <= 6; ++p)
        plan.append(SheetOp::hideLetter(p, u'Д'));
    return plan;
}

SheetPlan showStripAt(int top)
{
    return {SheetOp::move(LetterStripPanel, top), SheetOp::show(LetterStripPanel)};
}

LayoutRow choice(int firstTask, int lastTask, int firstPanel, int letters, QString hidden = {}, SheetPlan first = {})
{
    return {firstTask,
            lastTask,
            panelRange(firstPanel, firstPanel + lastTask - firstTask),
            PanelKind::ChoiceCell,
            1,
            letters,
            std::move(hidden),
            std::move(first)};
}

LayoutRow grid(int firstTask, int lastTask, std::vector<int> panels, int rows, int letters, QString hidden = {},
               SheetPlan first = {})
{
    return {firstTask, lastTask, std::move(panels), PanelKind::GridCell,
            rows,      letters,  std::move(hidden), std::move(first)};
}

std::vector<SectionLayout> buildTable()
{
    const SheetPlan gridRowsHigh = moveAll(GridRowA, 314) + moveAll(GridRowB, 474);
    return {
        {1,
         {},
         {
             choice(1, 6, 1, 4, QStringLiteral("Д")),
             choice(7, 30, 7, 4),
         }},
        {2,
         hideRowOneD(),
         {
             choice(1, 14, 1, 4),
             grid(15, 15, {37}, 5, 4, {}, gridRowsHigh),
             grid(16, 16, {38}, 5, 4),
             grid(17, 17, {39}, 4, 4),
             grid(18, 18, {40}, 5, 4),
         }},
        {3,
         hideRowOneD(),
         {
             choice(1, 16, 1, 4),
             grid(17, 19, {37, 38, 39}, 5, 4, {}, gridRowsHigh),
             grid(20, 22, {40, 41, 51}, 5, 3, QStringLiteral("Г")),
             grid(23, 25, {52, 53, 54}, 5, 4),
             grid(26, 26, {55}, 5, 2, QStringLiteral("ВГ")),
             grid(27, 27, {56}, 5, 4),
         }},
        {4,
         hideRowOneD(),
         {
             choice(1, 19, 1, 4),
             grid(20, 20, {37}, 5, 4, {}, moveAll(GridRowA, 345) + moveAll(GridRowB, 505)),
             grid(21, 21, {38}, 5, 3, QStringLiteral("Г")),
             grid(22, 22, {39}, 5, 4),
             grid(23, 23, {40}, 5, 3, QStringLiteral("Г")),
             grid(24, 27, {41, 51, 52, 53}, 5, 4),
         }},
        {5,
         hideRowOneD(),
         {
             choice(1, 5, 1, 4),
             grid(6, 6, {37}, 5, 3, QStringLiteral("Г"), moveAll({37, 38, 39}, 252) + showStripAt(412)),
             grid(7, 8, {38, 39}, 5, 4),
             // Panel8 and Panel9 show two-digit numbers here; their labels
             // stay at the left edge from now on.
             choice(9, 17, 7, 4, {},
                    moveAll(panelRange(7, 12), 443) + moveAll(panelRange(13, 18), 474)
                        + SheetPlan{SheetOp::numberLabelToLeftEdge(8), SheetOp::numberLabelToLeftEdge(9)}),
         }},
        {9,
         {},
         {
             choice(1, 8, 1, 4),
             choice(9, 26, 9, 5),
             grid(27, 27, {37}, 4, 4, {}, moveAll(GridRowA, 376) + showStripAt(412)),
             grid(28, 32, {38, 39, 40, 41, 51}, 5, 4),
             choice(33, 38, 31, 4, {},
                    SheetPlan{SheetOp::move(LetterStripPanel, 567)} + moveAll(panelRange(31, 36), 598)
                        + moveAll({47, 48}, 629)),
             choice(39, 40, 47, 4),
         }},
    };
}

SheetPlan preparation()
{
    SheetPlan plan;
    for (int p = 1; p < LetterStripPanel; ++p)
        plan.append(SheetOp::hide(p));
    for (int p = 1; p <= 6; ++p)
        plan.append(SheetOp::showLetter(p, u'Д'));
    for (const std::vector<int> *row : {&GridRowA, &GridRowB}) {
        for (int p : *row) {
            plan.append(SheetOp::showLetter(p, u'В'));
            plan.append(SheetOp::showLetter(p, u'Г'));
        }
    }
    plan.append(SheetOp::hide(LetterStripPanel));
    // Section 5 moves these two rows down; every other layout expects them home.
    plan += moveAll(panelRange(7, 12), ChoiceRowTops[1]);
    plan += moveAll(panelRange(13, 18), ChoiceRowTops[2]);
    return plan;
}

void fillCell(SheetPlan &plan, const LayoutRow &row, int panel, const TaskSlot &slot)
{
    if (row.Kind == PanelKind::ChoiceCell) {
        plan.append(SheetOp::picture(panel, 1, choiceCellPicture(slot, row.Letters)));
        return;
    }
    for (int k = 1; k <= row.Rows; ++k) {
        const int position = 2 * k - 1;
        const QChar answer = position <= slot.GivenAnswer.size() ? slot.GivenAnswer.at(position - 1) : QChar(u' ');
        plan.append(SheetOp::picture(panel, k, gridRowPicture(answer, row.Letters)));
    }
    if (row.Rows == 4)
        plan.append(SheetOp::picture(panel, 5, FourRowGridRow5Picture));
}

} // namespace

QString sheetPanelName(int panel)
{
    return QStringLiteral("Panel%1").arg(panel);
}

PanelHome sheetPanelHome(int panel)
{
    PanelHome home;
    int row = 0;
    if (panel >= 1 && panel <= 36) {
        row = (panel - 1) / 6 + 1;
        home.Column = (panel - 1) % 6 + 1;
    } else if (panel >= 47 && panel <= 50) {
        row = 7;
        home.Column = panel - 46;
    }
    if (row != 0) {
        home.Kind = PanelKind::ChoiceCell;
        home.Left = ColumnLefts.at(std::size_t(home.Column - 1));
        home.Top = ChoiceRowTops.at(std::size_t(row - 1));
        home.Width = home.Column == 1 ? FirstPanelWidth : ColumnWidth;
        home.Height = row == 1 ? 60 : 31;
        home.HasLetters = row == 1;
        home.LabelLeft = panel <= 9 ? 8 : 0;
        home.LabelTop = row == 1 ? 35 : 5;
        home.PictureLeft = 21;
        home.PictureTops[0] = row == 1 ? 32 : 3;
        home.PictureCount = 1;
        return home;
    }
    for (const auto &[cells, top] : {std::pair{&GridRowA, GridRowATop}, std::pair{&GridRowB, GridRowBTop}}) {
        const auto at = std::find(cells->begin(), cells->end(), panel);
        if (at == cells->end())
            continue;
        home.Kind = PanelKind::GridCell;
        home.Column = int(at - cells->begin()) + 1;
        home.Left = ColumnLefts.at(std::size_t(home.Column - 1));
        home.Top = top;
        home.Width = home.Column == 1 ? FirstPanelWidth : ColumnWidth;
        home.Height = 160;
        home.HasLetters = true;
        home.HasRowNumbers = home.Column == 1;
        home.LabelLeft = 3;
        home.LabelTop = 3;
        home.PictureLeft = 21;
        home.PictureTops = {32, 56, 80, 104, 128};
        home.PictureCount = 5;
        return home;
    }
    if (panel == LetterStripPanel) {
        home.Kind = PanelKind::LetterStrip;
        home.Left = ColumnLefts[0];
        home.Top = LetterStripTop;
        home.Width = FirstPanelWidth;
        home.Height = 31;
        home.HasLetters = true;
    }
    return home;
}

QString patternPicture(int letters, int chosen)
{
    QString digits(letters, u'0');
    if (chosen >= 0 && chosen < letters)
        digits[chosen] = u'1';
    return QStringLiteral("pict\\") + digits + QStringLiteral(".gif");
}

std::optional<QString> choiceCellPicture(const TaskSlot &slot, int letters)
{
    // A cell drawn for a different number of boxes would cross the wrong
    // square, so it keeps what it showed.
    if (slot.Layout != letters)
        return std::nullopt;
    if (slot.GivenAnswer.size() == 1) {
        const qsizetype chosen = AnswerLetters.indexOf(slot.GivenAnswer.at(0));
        if (chosen >= 0 && chosen < letters)
            return patternPicture(letters, int(chosen));
    }
    if (trimBlanks(slot.GivenAnswer).isEmpty())
        return patternPicture(letters, -1);
    return std::nullopt;
}

std::optional<QString> gridRowPicture(QChar answer, int letters)
{
    if (answer.unicode() <= 32)
        return patternPicture(letters, -1);
    const qsizetype chosen = AnswerLetters.indexOf(answer);
    // Д is never a grid column; neither is a letter beyond the cell's own.
    if (chosen >= 0 && chosen < std::min(letters, 4))
        return patternPicture(letters, int(chosen));
    return std::nullopt;
}

SheetOp SheetOp::show(int panel)
{
    SheetOp op;
    op.type = Type::Show;
    op.panel = panel;
    return op;
}

SheetOp SheetOp::hide(int panel)
{
    SheetOp op = show(panel);
    op.type = Type::Hide;
    return op;
}

SheetOp SheetOp::move(int panel, int top)
{
    SheetOp op = show(panel);
    op.type = Type::Move;
    op.top = top;
    return op;
}

SheetOp SheetOp::showLetter(int panel, QChar letter)
{
    SheetOp op = show(panel);
    op.type = Type::ShowLetter;
    op.letter = letter;
    return op;
}

SheetOp SheetOp::hideLetter(int panel, QChar letter)
{
    SheetOp op = showLetter(panel, letter);
    op.type = Type::HideLetter;
    return op;
}

SheetOp SheetOp::setNumber(int panel, int number)
{
    SheetOp op = show(panel);
    op.type = Type::SetNumber;
    op.text = QString::number(number);
    return op;
}

SheetOp SheetOp::numberLabelToLeftEdge(int panel)
{
    SheetOp op = show(panel);
    op.type = Type::NumberLabelToLeftEdge;
    return op;
}

SheetOp SheetOp::picture(int panel, int slot, std::optional<QString> file)
{
    SheetOp op = show(panel);
    op.type = Type::Picture;
    op.slot = slot;
    op.file = std::move(file);
    return op;
}

const std::vector<SectionLayout> &sheetLayoutTable()
{
    static const std::vector<SectionLayout> table = buildTable();
    return table;
}

const SectionLayout *sheetLayoutOf(int section)
{
    const std::vector<SectionLayout> &table = sheetLayoutTable();
    const auto at = std::find_if(table.begin(), table.end(),
                                 [section](const SectionLayout &layout) { return layout.Section == section; });
    return at == table.end() ? nullptr : &*at;
}

SheetPlan planSheet(const TestRun &run)
{
    SheetPlan plan = preparation();
    const SectionLayout *layout = sheetLayoutOf(run.SectionNumber);
    if (!layout)
        return plan;
    const Result<int> count = run.taskCount();
    const int n = count ? count.value() : 0;
    plan += layout->OnEntry;
    for (const LayoutRow &row : layout->Rows) {
        for (int task = row.FirstTask; task <= std::min(row.LastTask, n); ++task) {
            const int panel = row.Panels.at(std::size_t(task - row.FirstTask));
            if (task == row.FirstTask)
                plan += row.First;
            plan.append(SheetOp::show(panel));
            for (QChar letter : row.HiddenLetters)
                plan.append(SheetOp::hideLetter(panel, letter));
            plan.append(SheetOp::setNumber(panel, task));
            fillCell(plan, row, panel, run.slot(task));
        }
    }
    return plan;
}

SheetState::SheetState()
{
    for (int p = 1; p <= SheetPanelCount; ++p) {
        const PanelHome home = sheetPanelHome(p);
        PanelState &state = panel(p);
        state.Top = home.Top;
        state.LabelLeft = home.LabelLeft;
    }
}

const PanelState &SheetState::panel(int panel) const
{
    return m_panels.at(std::size_t(panel - 1));
}

PanelState &SheetState::panel(int panel)
{
    return m_panels.at(std::size_t(panel - 1));
}

void SheetState::apply(const SheetOp &op)
{
    PanelState &state = panel(op.panel);
    switch (op.type) {
    case SheetOp::Type::Show: state.Shown = true; break;
    case SheetOp::Type::Hide: state.Shown = false; break;
    case SheetOp::Type::Move: state.Top = op.top; break;
    case SheetOp::Type::ShowLetter:
    case SheetOp::Type::HideLetter:
        if (const qsizetype index = AnswerLetters.indexOf(op.letter); index >= 0)
            state.LetterShown.at(std::size_t(index)) = op.type == SheetOp::Type::ShowLetter;
        break;
    case SheetOp::Type::SetNumber: state.Number = op.text; break;
    case SheetOp::Type::NumberLabelToLeftEdge: state.LabelLeft = 0; break;
    case SheetOp::Type::Picture:
        if (op.file)
            state.Pictures.at(std::size_t(op.slot - 1)) = *op.file;
        break;
    }
}

void SheetState::apply(const SheetPlan &plan)
{
    for (const SheetOp &op : plan)
        apply(op);
}
