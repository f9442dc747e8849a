#pragma once

#include "core/exam/TestRun.h"

#include <QString>

#include <array>
#include <optional>

// The answer boxes of the test window as data: their names, the letters
// they stand for, what a click on each writes into the task's slot, how a
// recorded answer is shown again, and which boxes a layout shows. The
// window only draws what these rules decide, so they are tested without it.
namespace AnswerBoxes {

inline constexpr int Letters = 5; // А … Д
inline constexpr int GridRows = 5;

// Controls named as on the form.
inline constexpr std::array<const char *, 5> SingleBoxNames{"Image2", "Image3", "Image4", "Image5", "Image6"};
inline constexpr std::array<const char *, 5> SingleLetterNames{"Label1", "Label2", "Label3", "Label4", "Label5"};
inline constexpr std::array<const char *, 5> MultipleBoxNames{"Image9", "Image10", "Image11", "Image12", "Image13"};
inline constexpr std::array<const char *, 5> MultipleLetterNames{"Label8", "Label9", "Label10", "Label11", "Label12"};
// [row − 1][column − 1]; the fifth row has no column Д.
inline constexpr std::array<std::array<const char *, 5>, 5> GridBoxNames{{
    {"Image16", "Image17", "Image18", "Image19", "Image20"},
    {"Image22", "Image23", "Image24", "Image25", "Image26"},
    {"Image28", "Image29", "Image30", "Image31", "Image32"},
    {"Image34", "Image35", "Image36", "Image37", "Image38"},
    {"Image39", "Image78", "Image79", "Image80", nullptr},
}};
inline constexpr std::array<const char *, 5> GridColumnLetterNames{"Label16", "Label17", "Label18", "Label19",
                                                                   "Label20"};
inline constexpr std::array<const char *, 5> GridRowNumberNames{"Label15", "Label22", "Label23", "Label24", "Label76"};

// The accepted mark and the strip number of task i, at [i − 1].
extern const std::array<const char *, MaxTasks> AcceptedMarkNames;
extern const std::array<const char *, MaxTasks> TaskNumberNames;

// Boxes in grid row r: А … Д in rows 1–4, А … Г in row 5.
constexpr int columnsInRow(int row)
{
    return row == GridRows ? 4 : 5;
}

// The letter of box k (1 … 5).
QChar letter(int box);
// The pattern a single-choice answer on box k writes: "0100000" for Б.
QString singleChoicePattern(int box);

// What a click records, once the corrections limit has let it through.
void writeSingleChoice(TaskSlot &slot, int box);
bool isMultipleMarked(const TaskSlot &slot, int box);
void writeMultipleChoice(TaskSlot &slot, int box, bool marked);
void writeGridChoice(TaskSlot &slot, int row, int column);
void writeTypedAnswer(TaskSlot &slot, const QString &text);

// How a recorded answer is shown again: the marked single-choice box (0 for
// none, also for the patterns of the sixth and seventh position), and the
// column marked in a grid row (0 for none).
int markedSingleBox(const QString &choicePattern);
int gridColumn(const QString &givenAnswer, int row);

// How many boxes a single-choice or multiple-choice layout shows (the first
// four or all five); nothing for a layout that leaves them as they were.
std::optional<int> singleChoiceBoxes(int layout);
std::optional<int> multipleChoiceBoxes(int layout);

// The rows and columns of the matching grid a layout shows.
struct GridShape {
    int rows = 0;             // 4 or 5
    int columns = 0;          // of А … Г, in every shown row
    bool fifthColumn = false; // column Д in rows 1–4
    bool operator==(const GridShape &) const = default;
};
// The current layouts 44, 52, 53, 54 have no column Д. The older 4, 5, 6 are
// four-row grids, with column Д for 5 and 6; their fifth row is hidden so the
// grid never shows what an earlier task left there. Nothing for any other
// value: the grid stays as it was.
std::optional<GridShape> gridShape(int layout);

// The box a key stands for: the letters А … Д (either case), the digits
// 1 … 5, and the Latin letters that share a key with А … Д on the Ukrainian
// layout (f , d u l), for a student whose keyboard is switched to Latin.
// 0 for any other key.
int boxForKey(const QString &keyText);

} // namespace AnswerBoxes
