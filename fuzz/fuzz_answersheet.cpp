// The answer sheet from an arbitrary run: its plan, the check of the answers,
// the points, the totals and the verdict. Everything the sheet is told must
// name a panel, a picture slot and a letter it has, and the check must only
// ever add solved tasks.
#include "core/checking/Checking.h"
#include "core/checking/SheetLayout.h"
#include "core/checking/Verdict.h"
#include "core/exam/TestRun.h"
#include "core/text/Trimming.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <set>
#include <string>

namespace {

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

QString text(FuzzedDataProvider &input, size_t maxLength)
{
    const std::string bytes = input.ConsumeRandomLengthString(maxLength);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void checkPicture(const std::optional<QString> &file, int letters)
{
    if (!file)
        return;
    require(file->startsWith(QStringLiteral("pict\\")) && file->endsWith(QStringLiteral(".gif")));
    const QString digits = file->mid(5, file->size() - 9);
    require(digits.size() == letters && digits.count(u'1') <= 1 && digits.count(u'0') + digits.count(u'1') == letters);
}

// The table itself: every row fills cells of its own shape, one per task,
// and no panel holds two tasks of one section.
void checkLayout(const SectionLayout &layout)
{
    std::set<int> used;
    for (const LayoutRow &row : layout.Rows) {
        require(row.FirstTask >= 1 && row.FirstTask <= row.LastTask && row.LastTask <= MaxTasks);
        require(row.Panels.size() == std::size_t(row.LastTask - row.FirstTask + 1));
        require(row.Kind == PanelKind::ChoiceCell ? row.Rows == 1 : (row.Rows == 4 || row.Rows == 5));
        require(row.Letters >= 1 && row.Letters <= 5);
        for (int panel : row.Panels) {
            require(panel >= 1 && panel <= SheetPanelCount);
            require(sheetPanelHome(panel).Kind == row.Kind);
            require(used.insert(panel).second);
        }
    }
}

void checkPlan(const SheetPlan &plan)
{
    for (const SheetOp &op : plan) {
        require(op.panel >= 1 && op.panel <= SheetPanelCount);
        switch (op.type) {
        case SheetOp::Type::ShowLetter:
        case SheetOp::Type::HideLetter: require(AnswerLetters.contains(op.letter)); break;
        case SheetOp::Type::Picture: {
            const PanelHome home = sheetPanelHome(op.panel);
            require(op.slot >= 1 && op.slot <= home.PictureCount);
            break;
        }
        default: break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::array<QString, 5> kinds{QStringLiteral("t"), QStringLiteral("f"), QStringLiteral("s"),
                                              QStringLiteral("v"), QStringLiteral("x")};
    FuzzedDataProvider input(data, size);
    TestRun run;
    run.SectionNumber = input.ConsumeIntegralInRange(-1, 11);
    run.TaskCount = input.ConsumeBool() ? QString::number(input.ConsumeIntegralInRange(-2, MaxTasks + 2))
                                        : text(input, 6);
    // Read before the slots, which take whatever input is left.
    const int runMode = input.ConsumeIntegralInRange(-1, 3);
    const int lastMaxPoints = input.ConsumeIntegral<int>();
    const int anyPoints = input.ConsumeIntegral<int>();
    const int anyMaxPoints = input.ConsumeIntegral<int>();
    const SolvedMap record(QString::fromLatin1(input.ConsumeRandomLengthString(110)));
    for (int task = 1; task <= MaxTasks && input.remaining_bytes() > 0; ++task) {
        TaskSlot &slot = run.slot(task);
        slot.Kind = kinds[input.ConsumeIntegralInRange<std::size_t>(0, kinds.size() - 1)];
        slot.Layout = input.ConsumeIntegralInRange(-1, 60);
        if (input.ConsumeBool()) {
            slot.GivenAnswer = text(input, 14);
            slot.AnswerKey = input.ConsumeBool() ? slot.GivenAnswer : text(input, 14);
        }
    }

    const int n = run.usableTaskCount();
    require(n >= 0 && n <= MaxTasks);

    // The plan, and the sheet after it.
    const SheetPlan plan = planSheet(run);
    checkPlan(plan);
    SheetState sheet;
    sheet.apply(plan);
    if (const SectionLayout *layout = sheetLayoutOf(run.SectionNumber)) {
        require(layout->Section == run.SectionNumber);
        checkLayout(*layout);
        for (const LayoutRow &row : layout->Rows) {
            for (int task = row.FirstTask; task <= std::min(row.LastTask, n); ++task) {
                const PanelState &cell = sheet.panel(row.Panels[std::size_t(task - row.FirstTask)]);
                require(cell.Shown && cell.Number == QString::number(task));
            }
        }
    }
    for (int task = 1; task <= MaxTasks; ++task) {
        for (int letters = 1; letters <= 5; ++letters)
            checkPicture(choiceCellPicture(run.slot(task), letters), letters);
        for (QChar c : run.slot(task).GivenAnswer)
            checkPicture(gridRowPicture(c, 4), 4);
    }

    // The check only adds solved tasks, each one whose answer matched.
    SolvedMap solved = record;
    const SolvedMap before = record.normalised();
    const QList<CheckOutcome> outcomes = checkAnswers(run, solved);
    require(solved.text().size() == SolvedMap::Length);
    int previousTask = 0;
    for (const CheckOutcome &outcome : outcomes) {
        require(outcome.Task > previousTask && outcome.Task <= n && !before.isSolved(outcome.Task));
        previousTask = outcome.Task;
        require(outcome.Word == CorrectWord || outcome.Word == WrongWord);
        require(outcome.solved() == solved.isSolved(outcome.Task));
        const TaskSlot &slot = run.slot(outcome.Task);
        require(outcome.solved() == (trimBlanks(slot.GivenAnswer) == trimBlanks(slot.AnswerKey)));
    }
    for (int task = 1; task <= SolvedMap::Length; ++task) {
        if (before.isSolved(task))
            require(solved.isSolved(task));
        else if (solved.isSolved(task))
            require(task <= n);
    }

    // Points: at most 1 for single choice, 4 for a typed answer, 5 for a grid.
    int most = 0;
    for (int task = 1; task <= n; ++task) {
        const TaskSlot &slot = run.slot(task);
        const int rowPoints = matchingRowPoints(slot.GivenAnswer, slot.AnswerKey);
        require(rowPoints >= 0 && rowPoints <= 5);
        most += slot.Kind == u"t" ? 1 : slot.Kind == u"v" ? 4 : slot.Kind == u"s" ? 5 : 0;
    }
    const int points = scorePoints(run, solved);
    require(points >= 0 && points <= most);

    const SheetTotals totals = makeTotals(run, solved, lastMaxPoints);
    require(totals.Points == points);
    require(totals.SolvedCount == solved.solvedAmong(n) && totals.SolvedCount <= n);
    const std::optional<int> sectionMax = sectionMaxPoints(run.SectionNumber);
    require(totals.Line1.has_value() == sectionMax.has_value());
    require(totals.MaxPoints == sectionMax.value_or(lastMaxPoints));

    // The verdict, from the totals and from any numbers at all.
    for (const auto &[p, max] : {std::pair{totals.Points, totals.MaxPoints}, std::pair{anyPoints, anyMaxPoints}}) {
        const Verdict verdict = chooseVerdict(p, max, runMode);
        const bool judged = runMode == RunModes::OneSection || runMode == RunModes::ControlTest
                            || runMode == RunModes::FifthSection;
        require(verdict.Text.has_value() == (judged && max > 0));
        if (verdict.Text) {
            bool known = false;
            for (int band = 0; band < 5; ++band)
                known = known || *verdict.Text == verdictText(band, runMode);
            require(known);
        }
        if (runMode == RunModes::ControlTest)
            require(!verdict.offerWorkOnMistakes && verdict.offerBackToMain);
        else
            require(!verdict.offerBackToMain && (verdict.offerWorkOnMistakes || (verdict.Text && p == max)));
    }
    return 0;
}
