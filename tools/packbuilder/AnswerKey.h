#pragma once

#include "SheetShapes.h"

#include <QString>

#include <optional>

namespace AnswerKey {

// The letters a task of this kind and layout can be answered with: the boxes
// of a choice, the columns of a grid. Empty for a layout the kind lacks.
QString letters(AnswerKind kind, int layout);

// Whether the program shows this layout for this kind.
bool layoutKnown(AnswerKind kind, int layout);

struct KeyLine {
    QString line;    // the key as line 4 of the task file holds it
    QString problem; // why the author's key cannot be one; empty when it can
};

// The key in the form the test window gives to the answer, so that the
// answer sheet's whole-text and row-by-row comparisons match:
//   single   — the one letter;
//   multiple — the letters at positions 1, 3, 5, 7, 9 with blanks between, trimmed;
//   grid     — the letter of row r at position 2r−1, single blanks between;
//   typed    — the text itself.
// Blanks in the author's choice and grid keys are optional: "БАГВД" and
// "Б А Г В Д" are the same key.
KeyLine fileLine(AnswerKind kind, int layout, const QString &key);

} // namespace AnswerKey
