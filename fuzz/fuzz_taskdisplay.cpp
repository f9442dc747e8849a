// What the test window shows of a loaded run and what clicks and keys write:
// task files, a solved record, earlier answers and a run of clicks and keys,
// all from arbitrary bytes. The window's answer panels are followed as the
// window keeps them: a layout the rules leave alone keeps the boxes the
// previous task showed, and only shown boxes can be clicked.
#include "FuzzFolder.h"
#include "core/exam/AnswerBoxes.h"
#include "core/exam/OpenTasks.h"
#include "core/exam/TestRun.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <optional>
#include <string>

namespace {

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

constexpr int TaskFiles = 3;

QString text(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The nearest open task on either side of `current` (0 … count + 1, as the
// window moves) is open and inside 1 … count, and no open task lies between.
void checkNext(const SolvedMap &solved, int current, int count)
{
    const std::optional<int> found = OpenTasks::next(solved, current, count);
    const int end = found ? *found : count + 1;
    if (found)
        require(*found > current && *found >= 1 && *found <= count && solved.isOpen(*found));
    for (int task = std::max(current + 1, 1); task < end; ++task)
        require(!solved.isOpen(task));
}

void checkPrevious(const SolvedMap &solved, int current, int count)
{
    const std::optional<int> found = OpenTasks::previous(solved, current);
    const int end = found ? *found : 0;
    if (found)
        require(*found < current && *found >= 1 && *found <= count && solved.isOpen(*found));
    for (int task = std::min(current - 1, count); task > end; --task)
        require(!solved.isOpen(task));
}

// The answer panels as the window keeps them between tasks.
struct Panels {
    int singleShown = AnswerBoxes::Letters;
    int multipleShown = AnswerBoxes::Letters;
    std::array<std::array<bool, AnswerBoxes::Letters>, AnswerBoxes::GridRows> gridShown{};
    int selectedRow = 1;

    Panels()
    {
        for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
            for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c)
                gridShown[r - 1][c - 1] = true;
        }
    }

    bool gridBoxShown(int row, int column) const
    {
        return column <= AnswerBoxes::columnsInRow(row) && gridShown[row - 1][column - 1];
    }
};

void showBoxCount(std::optional<int> count, int &shown)
{
    if (!count)
        return;
    require(*count >= 1 && *count <= AnswerBoxes::Letters);
    shown = *count;
}

void showGridShape(int layout, Panels &panels)
{
    const std::optional<AnswerBoxes::GridShape> shape = AnswerBoxes::gridShape(layout);
    if (!shape)
        return;
    require(shape->rows == 4 || shape->rows == 5);
    require(shape->columns >= 1 && shape->columns <= 4);
    // Column Д exists only in rows 1–4, so a grid that shows it has four rows.
    require(!shape->fifthColumn || shape->rows == 4);
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
        for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c)
            panels.gridShown[r - 1][c - 1] = r <= shape->rows
                                             && (c <= shape->columns || (c == 5 && shape->fifthColumn));
    }
}

void displayTask(const TaskSlot &slot, Panels &panels)
{
    if (slot.Kind == u"t") {
        const int marked = AnswerBoxes::markedSingleBox(slot.ChoicePattern);
        require(marked >= 0 && marked <= AnswerBoxes::Letters);
        if (marked > 0)
            require(slot.ChoicePattern == AnswerBoxes::singleChoicePattern(marked));
        showBoxCount(AnswerBoxes::singleChoiceBoxes(slot.Layout), panels.singleShown);
    } else if (slot.Kind == u"f") {
        for (int k = 1; k <= AnswerBoxes::Letters; ++k)
            (void)AnswerBoxes::isMultipleMarked(slot, k);
        showBoxCount(AnswerBoxes::multipleChoiceBoxes(slot.Layout), panels.multipleShown);
    } else if (slot.Kind == u"s") {
        for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
            const int column = AnswerBoxes::gridColumn(slot.GivenAnswer, r);
            require(column >= 0 && column <= AnswerBoxes::columnsInRow(r));
        }
        showGridShape(slot.Layout, panels);
        panels.selectedRow = 1;
    }
}

void chooseSingle(TestRun &run, int task, int box)
{
    if (!run.changeAllowed(task, ChangeItem::singleChoice()))
        return;
    run.countChange(task, ChangeItem::singleChoice());
    TaskSlot &slot = run.slot(task);
    AnswerBoxes::writeSingleChoice(slot, box);
    require(AnswerBoxes::markedSingleBox(slot.ChoicePattern) == box);
    require(slot.GivenAnswer == QString(AnswerLetters.at(box - 1)));
}

void toggleMultiple(TestRun &run, int task, int box)
{
    TaskSlot &slot = run.slot(task);
    std::array<bool, AnswerBoxes::Letters> before{};
    for (int k = 1; k <= AnswerBoxes::Letters; ++k)
        before[k - 1] = AnswerBoxes::isMultipleMarked(slot, k);
    const bool mark = !before[box - 1];
    AnswerBoxes::writeMultipleChoice(slot, box, mark);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k)
        require(AnswerBoxes::isMultipleMarked(slot, k) == (k == box ? mark : before[k - 1]));
    require(slot.GivenAnswer.at(2 * box - 2) == (mark ? AnswerLetters.at(box - 1) : QChar(u' ')));
}

void chooseInGrid(TestRun &run, int task, int row, int column)
{
    if (!run.changeAllowed(task, ChangeItem::gridRow(row)))
        return;
    run.countChange(task, ChangeItem::gridRow(row));
    TaskSlot &slot = run.slot(task);
    std::array<int, AnswerBoxes::GridRows> before{};
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r)
        before[r - 1] = AnswerBoxes::gridColumn(slot.GivenAnswer, r);
    AnswerBoxes::writeGridChoice(slot, row, column);
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r)
        require(AnswerBoxes::gridColumn(slot.GivenAnswer, r) == (r == row ? column : before[r - 1]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFolder folder;
    static const bool keysChecked = [] {
        // Each letter, digit and Latin key of a box stands for that box.
        for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
            require(AnswerBoxes::boxForKey(QString(AnswerLetters.at(k - 1))) == k);
            require(AnswerBoxes::boxForKey(QString(AnswerLetters.at(k - 1).toLower())) == k);
            require(AnswerBoxes::boxForKey(QString::number(k)) == k);
        }
        return true;
    }();
    (void)keysChecked;

    FuzzedDataProvider input(data, size);
    const int listed = input.ConsumeIntegralInRange(1, MaxTasks);
    QByteArray list = "10\r\n" + QByteArray::number(listed) + "\r\n";
    for (int task = 1; task <= listed; ++task)
        list += "9\\" + QByteArray::number((task - 1) % TaskFiles + 1) + ".txt\r\n";
    folder.put(QStringLiteral("otbor/vopr9.txt"), reinterpret_cast<const uint8_t *>(list.constData()),
               size_t(list.size()));
    for (int file = 1; file <= TaskFiles; ++file) {
        const std::string bytes = input.ConsumeRandomLengthString(256);
        folder.put(QStringLiteral("sourcer/9/%1.txt").arg(file), reinterpret_cast<const uint8_t *>(bytes.data()),
                   bytes.size());
    }

    TestRun run;
    run.SectionNumber = input.ConsumeIntegralInRange(0, 10);
    // A rerun keeps the answers of the run before; a damaged one may hold anything.
    for (int task = 1; task <= MaxTasks && input.ConsumeBool(); ++task) {
        run.slot(task).GivenAnswer = text(input.ConsumeRandomLengthString(16));
        run.slot(task).ChoicePattern = text(input.ConsumeRandomLengthString(9));
    }
    if (!folder.files().loadTaskList(9, run))
        return 0; // the window then shows no task at all
    const int count = run.usableTaskCount();
    require(count == listed);
    run.resetCounters(count, input.ConsumeBool() ? -1 : 0);
    const SolvedMap solved(QString::fromLatin1(input.ConsumeRandomLengthString(48)));

    const std::optional<int> first = OpenTasks::first(solved, count);
    const std::optional<int> last = OpenTasks::last(solved, count);
    require(first.has_value() == last.has_value());
    checkNext(solved, 0, count);
    checkPrevious(solved, count + 1, count);
    if (!first)
        return 0; // every task solved: nothing to move to
    require(*first <= *last);

    Panels panels;
    int current = *first;
    displayTask(run.slot(current), panels);
    while (input.remaining_bytes() > 0) {
        require(current >= 1 && current <= count && solved.isOpen(current));
        TaskSlot &slot = run.slot(current);
        const ExtraMaterial extra = extraMaterialFor(run.SectionNumber, current);
        require(readingTextFileFor(run.SectionNumber, current).isEmpty() == (extra != ExtraMaterial::ReadingText));
        switch (input.ConsumeIntegralInRange(0, 8)) {
        case 0:
        case 1: {
            const bool forward = input.ConsumeBool();
            checkNext(solved, current, count);
            checkPrevious(solved, current, count);
            const std::optional<int> to = forward ? OpenTasks::next(solved, current, count)
                                                  : OpenTasks::previous(solved, current);
            if (to) {
                current = *to;
                displayTask(run.slot(current), panels);
            }
            break;
        }
        case 2: {
            const int box = input.ConsumeIntegralInRange(1, AnswerBoxes::Letters);
            if (slot.Kind == u"t" && box <= panels.singleShown)
                chooseSingle(run, current, box);
            break;
        }
        case 3: {
            const int box = input.ConsumeIntegralInRange(1, AnswerBoxes::Letters);
            if (slot.Kind == u"f" && box <= panels.multipleShown)
                toggleMultiple(run, current, box);
            break;
        }
        case 4: {
            const int row = input.ConsumeIntegralInRange(1, AnswerBoxes::GridRows);
            const int column = input.ConsumeIntegralInRange(1, AnswerBoxes::Letters);
            if (slot.Kind == u"s" && panels.gridBoxShown(row, column)) {
                panels.selectedRow = row;
                chooseInGrid(run, current, row, column);
            }
            break;
        }
        case 5: {
            // A key answers the panel shown, on the boxes it shows.
            const int box = AnswerBoxes::boxForKey(text(input.ConsumeRandomLengthString(4)));
            require(box >= 0 && box <= AnswerBoxes::Letters);
            if (box == 0)
                break;
            if (slot.Kind == u"t" && box <= panels.singleShown)
                chooseSingle(run, current, box);
            else if (slot.Kind == u"f" && box <= panels.multipleShown)
                toggleMultiple(run, current, box);
            else if (slot.Kind == u"s" && panels.gridBoxShown(panels.selectedRow, box))
                chooseInGrid(run, current, panels.selectedRow, box);
            break;
        }
        case 6: {
            const int step = input.ConsumeBool() ? 1 : -1;
            for (int row = panels.selectedRow + step; row >= 1 && row <= AnswerBoxes::GridRows; row += step) {
                if (panels.gridShown[row - 1][0]) {
                    panels.selectedRow = row;
                    break;
                }
            }
            require(panels.selectedRow >= 1 && panels.selectedRow <= AnswerBoxes::GridRows);
            break;
        }
        case 7:
            if (slot.Kind == u"v")
                AnswerBoxes::writeTypedAnswer(slot, text(input.ConsumeRandomLengthString(20)));
            break;
        case 8: {
            // The neighbours of any position the window can stand at, the
            // two ends past the first and the last task included.
            const int at = input.ConsumeIntegralInRange(0, count + 1);
            checkNext(solved, at, count);
            checkPrevious(solved, at, count);
            break;
        }
        }
        require(run.correctionsUsed() <= MaxCorrections);
        require(run.correctionsLeft() >= 0);
    }
    return 0;
}
