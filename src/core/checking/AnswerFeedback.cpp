#include "core/checking/AnswerFeedback.h"

#include "core/checking/Checking.h"
#include "core/exam/TestRun.h"
#include "core/state/SolvedMap.h"
#include "core/text/Trimming.h"

#include <algorithm>

namespace {

const QString RowSeparator = QStringLiteral(", ");
const QString RowDash = QStringLiteral(" – ");

QChar charAt(const QString &text, int position)
{
    return position >= 1 && position <= text.size() ? text.at(position - 1) : QChar(u' ');
}

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Rows of a matching task by its shape (rows × 10 + columns); a shape that
// names no rows is read as the widest grid.
int matchingRows(int layout)
{
    return layout >= 10 ? std::clamp(layout / 10, 1, 5) : 5;
}

QString orNothing(const QString &text)
{
    return text.isEmpty() ? NoAnswerText : text;
}

// A square of a row with `letters` squares, or −1.
int squareOf(QChar c, int letters)
{
    const qsizetype index = AnswerLetters.indexOf(c);
    return index >= 0 && index < letters ? int(index) : -1;
}

// The squares of a choice cell that hold the key. The cell's squares mean
// something only when the task has as many boxes as the cell has squares.
QList<int> choiceKeySquares(const TaskSlot &slot, int letters)
{
    if (slot.Layout != letters)
        return {};
    const QString key = trimBlanks(slot.AnswerKey);
    QList<int> squares;
    if (slot.Kind == u"f") {
        for (QChar c : key) {
            if (isBlank(c))
                continue;
            const int square = squareOf(c, letters);
            if (square < 0)
                return {};
            squares.append(square);
        }
        return squares;
    }
    if (key.size() == 1 && squareOf(key.at(0), letters) >= 0)
        squares.append(squareOf(key.at(0), letters));
    return squares;
}

RowFeedback gridRow(const TaskSlot &slot, int row, int letters)
{
    const int position = 2 * row - 1;
    const QChar given = charAt(slot.GivenAnswer, position);
    const QChar key = charAt(slot.AnswerKey, position);
    RowFeedback feedback;
    // As the row's point is earned: blank matches blank, except in row 5.
    const bool sameRow = isBlank(given) ? isBlank(key) : given == key;
    feedback.Right = sameRow && !(row == 5 && isBlank(given));
    // A grid has no Д column.
    if (const int square = squareOf(key, std::min(letters, 4)); square >= 0)
        feedback.KeySquares.append(square);
    feedback.Key = isBlank(key) ? NoAnswerText : QString(key);
    feedback.Given = isBlank(given) ? NoAnswerText : QString(given);
    return feedback;
}

} // namespace

QString answerText(const QString &kind, const QString &answer, int layout)
{
    if (kind == u"s") {
        QStringList rows;
        for (int row = 1; row <= matchingRows(layout); ++row) {
            const QChar c = charAt(answer, 2 * row - 1);
            if (!isBlank(c))
                rows.append(QString::number(row) + RowDash + c);
        }
        return orNothing(rows.join(RowSeparator));
    }
    if (kind == u"f") {
        QStringList letters;
        for (QChar c : answer) {
            if (!isBlank(c))
                letters.append(QString(c));
        }
        return orNothing(letters.join(RowSeparator));
    }
    return orNothing(trimBlanks(answer));
}

QString givenAnswerLine(const TaskSlot &slot)
{
    return QStringLiteral("Ваша відповідь: ") + answerText(slot.Kind, slot.GivenAnswer, slot.Layout);
}

QString rightAnswerLine(const TaskSlot &slot)
{
    return QStringLiteral("Правильна відповідь: ") + answerText(slot.Kind, slot.AnswerKey, slot.Layout);
}

QList<CellFeedback> sheetFeedback(const TestRun &run, const SolvedMap &solvedMap)
{
    QList<CellFeedback> cells;
    const SectionLayout *layout = sheetLayoutOf(run.SectionNumber);
    if (!layout)
        return cells;
    const int n = run.usableTaskCount();
    for (const LayoutRow &row : layout->Rows) {
        for (int task = row.FirstTask; task <= std::min(row.LastTask, n); ++task) {
            const TaskSlot &slot = run.slot(task);
            CellFeedback cell;
            cell.Task = task;
            cell.Panel = row.Panels.at(std::size_t(task - row.FirstTask));
            cell.Kind = row.Kind;
            cell.Letters = row.Letters;
            cell.Right = solvedMap.isSolved(task);
            cell.Key = answerText(slot.Kind, slot.AnswerKey, slot.Layout);
            cell.Given = answerText(slot.Kind, slot.GivenAnswer, slot.Layout);
            if (row.Kind == PanelKind::ChoiceCell) {
                cell.Rows.append({cell.Right, choiceKeySquares(slot, row.Letters), cell.Key, cell.Given});
            } else {
                for (int k = 1; k <= row.Rows; ++k)
                    cell.Rows.append(gridRow(slot, k, row.Letters));
            }
            cells.append(cell);
        }
    }
    return cells;
}
