#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

struct TaskSlot;
struct TestRun;

// The answer sheet's panels: Panel1 … Panel65 are cells (some never used),
// Panel66 is the strip of column letters for choice rows without their own.
inline constexpr int SheetPanelCount = 66;
inline constexpr int LetterStripPanel = 66;
inline constexpr int MaxPictureSlots = 5; // picture rows of a grid cell

QString sheetPanelName(int panel); // "Panel37"

enum class PanelKind {
    ChoiceCell,  // one pattern picture; the cells of the top row also carry letters А … Д
    GridCell,    // five row pictures under the letters А … Г
    LetterStrip, // six groups А … Г, one over each column
    Unused,      // never shown by any layout (Panel42 … Panel46, Panel58 … Panel65)
};

// Where a panel and its parts sit before any layout moves it. Places within
// the panel are relative to its top left corner; tops are measured from the
// top of the scroll area's content.
struct PanelHome {
    PanelKind Kind = PanelKind::Unused;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Column = 0;             // 1 … 6; the first panel of a row is 900 wide and lies beneath the row
    bool HasLetters = false;    // column letters above the picture
    bool HasRowNumbers = false; // row numbers 1 … 5 beside the pictures (first cell of a grid row)
    int LabelLeft = 0;          // number label: 8 px in for one-digit panels, at the left edge for two
    int LabelTop = 0;
    int PictureLeft = 0;
    std::array<int, MaxPictureSlots> PictureTops{}; // one for a choice cell, five for a grid
    int PictureCount = 0;
};

PanelHome sheetPanelHome(int panel);

// Where the column letters of a cell sit, А … Д, within the panel.
inline constexpr std::array<int, 5> CellLetterLefts{28, 53, 77, 103, 128};
inline constexpr int CellLetterTop = 8;
inline constexpr int ColumnWidth = 150;
inline constexpr std::array<int, 6> ColumnLefts{45, 195, 345, 495, 645, 795};

// "pict\" + one digit per letter, '1' at the chosen one + ".gif";
// chosen −1 gives the blank picture of that many letters.
QString patternPicture(int letters, int chosen);
inline const QString FourRowGridRow5Picture = QStringLiteral("pict\\t_000.gif");

// Picture of a choice cell of `letters` letters for the task, or nothing when
// the rules leave the cell's picture as it is.
std::optional<QString> choiceCellPicture(const TaskSlot &slot, int letters);

// Picture of one grid row from the answer's character for that row, or
// nothing when the row's picture stays as it is.
std::optional<QString> gridRowPicture(QChar answer, int letters);

// One change of the sheet. The window applies the operations of a plan in
// order and stops at the first that fails (a picture that cannot be loaded);
// what came before stays done, as the sheet's failure rule wants.
struct SheetOp {
    enum class Type {
        Show,
        Hide,
        Move,                  // Top
        ShowLetter,            // Letter: А … Д
        HideLetter,            // Letter
        SetNumber,             // Text
        NumberLabelToLeftEdge, // the label's left becomes 0 and stays there
        Picture,               // Slot, File
    };

    Type type = Type::Show;
    int panel = 0;
    int top = 0;
    QChar letter;
    QString text;
    int slot = 0;                // 1 for a choice cell; the row 1 … 5 of a grid cell
    std::optional<QString> file; // nothing: the picture stays as it is

    QString panelName() const { return sheetPanelName(panel); }
    bool operator==(const SheetOp &) const = default;

    static SheetOp show(int panel);
    static SheetOp hide(int panel);
    static SheetOp move(int panel, int top);
    static SheetOp showLetter(int panel, QChar letter);
    static SheetOp hideLetter(int panel, QChar letter);
    static SheetOp setNumber(int panel, int number);
    static SheetOp numberLabelToLeftEdge(int panel);
    static SheetOp picture(int panel, int slot, std::optional<QString> file);
};

// Everything one activation changes on the sheet, in the order it happens.
// A panel, letter, label or picture no operation names keeps what it showed
// before: the sheet carries its state from one activation to the next.
using SheetPlan = QList<SheetOp>;

// The sheet's placement table. Each row puts a run of consecutive tasks into
// cells of one shape; its First operations happen when its first task's block
// runs, before that cell is filled. OnEntry runs for the section whatever the
// number of tasks.
struct LayoutRow {
    int FirstTask = 0;
    int LastTask = 0;
    std::vector<int> Panels; // one per task, in task order
    PanelKind Kind = PanelKind::ChoiceCell;
    int Rows = 1; // 1 for a choice cell; 4 or 5 for a grid
    int Letters = 4;
    QString HiddenLetters; // letters of the cell hidden when its task runs
    SheetPlan First;
};

struct SectionLayout {
    int Section = 0;
    SheetPlan OnEntry;
    std::vector<LayoutRow> Rows;
};

const std::vector<SectionLayout> &sheetLayoutTable();
const SectionLayout *sheetLayoutOf(int section); // nothing for a section without one

// The preparation every activation starts with, then the section's layout for
// tasks 1 … TaskCount (none when the count is not usable).
SheetPlan planSheet(const TestRun &run);

// What the sheet's panels show, for following a plan without a window.
struct PanelState {
    bool Shown = false;
    int Top = 0;
    int LabelLeft = 0;
    QString Number;
    std::array<bool, 5> LetterShown{true, true, true, true, true}; // А … Д
    std::array<QString, MaxPictureSlots> Pictures;                 // empty: the window's own picture
};

class SheetState {
public:
    SheetState(); // as the window starts: every panel hidden at its home place

    const PanelState &panel(int panel) const;
    PanelState &panel(int panel);

    void apply(const SheetOp &op);
    void apply(const SheetPlan &plan);

private:
    std::array<PanelState, SheetPanelCount> m_panels;
};
