#pragma once

#include "core/checking/SheetLayout.h"

#include <QList>
#include <QString>

struct TestRun;
class SolvedMap;

// What the student reads for "no answer".
inline const QString NoAnswerText = QStringLiteral("немає");

// An answer or a key as the student would read it: the letter of a single
// choice, "А, Г" for several choices, "1 – Б, 2 – А" for a matching grid (the
// rows of the task's shape, answered rows only), the typed text trimmed;
// "немає" when nothing is there.
QString answerText(const QString &kind, const QString &answer, int layout);

// The two lines work on mistakes shows under a task.
QString givenAnswerLine(const TaskSlot &slot);
QString rightAnswerLine(const TaskSlot &slot);

// One picture row of a cell after the check: a choice cell has one, a grid
// one per row of answer squares (a four-row grid has no fifth).
struct RowFeedback {
    bool Right = false;
    // Squares (0 = А) that hold the key; empty when the key names none of
    // the row's squares, so that only its text can show it.
    QList<int> KeySquares;
    QString Key;   // as answerText writes it
    QString Given; // as answerText writes it
    bool operator==(const RowFeedback &) const = default;
};

// What the sheet shows for one task's cell when the student asks for the
// right answers.
struct CellFeedback {
    int Task = 0;
    int Panel = 0;
    PanelKind Kind = PanelKind::ChoiceCell;
    int Letters = 4;
    bool Right = false; // counted as right by the check
    QList<RowFeedback> Rows;
    QString Key;   // the whole key as the student reads it
    QString Given; // the whole answer as the student reads it
};

// The cells the sheet shows for the run, in task order, each marked as the
// check left the record: a task counts as right only when the record says so,
// a grid row when it earns its point.
QList<CellFeedback> sheetFeedback(const TestRun &run, const SolvedMap &solvedMap);
