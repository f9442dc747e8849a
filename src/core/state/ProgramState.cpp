#include "core/state/ProgramState.h"

#include "core/sections/Sections.h"
#include "core/text/Numbers.h"

Status ProgramState::clearAtMainWindow()
{
    const SolvedMap cleared;
    if (Status written = m_content.writeSolvedMap(cleared); !written)
        return written;
    runMode = 0;
    solved = cleared;
    return {};
}

Status ProgramState::clearSolvedRecord()
{
    solved = SolvedMap();
    return m_content.writeSolvedMap(solved);
}

Status ProgramState::keepSnapshotAndClear()
{
    snapshot = solved;
    solved = SolvedMap();
    return m_content.writeSolvedMap(solved);
}

Status ProgramState::resetFirstFinishRecord()
{
    if (Status written = m_content.writeFirstFinish(0, 0); !written)
        return written;
    firstFinish = {};
    return {};
}

Status ProgramState::recordFirstFinish()
{
    const Result<int> flag = m_content.readFirstFinishFlag();
    firstFinish.flag = flag ? flag.value() : 0;
    if (firstFinish.flag != 0)
        return {};
    firstFinish.corrections = run.correctionsUsed();
    firstFinish.flag = 1;
    return m_content.writeFirstFinish(1, firstFinish.corrections);
}

Result<ListHeader> ProgramState::checkLaunch(const SectionFacts &section) const
{
    Result<ListHeader> header = m_content.readListHeader(section.launchListFile);
    if (!header)
        return header;
    if (const std::optional<int> count = Numbers::wholeNumber(header->TaskCount); count && *count > MaxTasks)
        return Failure{section.launchListFile, QStringLiteral("у списку %1 завдань, а тест вміщує не більше %2; "
                                                              "тест не запущено.")
                                                   .arg(*count)
                                                   .arg(MaxTasks)};
    // A test of no tasks has nothing to show and no way back from its sheet.
    if (const std::optional<int> count = Numbers::wholeNumber(header->TaskCount); count && *count < 1)
        return Failure{
            section.launchListFile,
            QStringLiteral("у списку %1 завдань, а тест має мати хоча б одне; тест не запущено.").arg(*count)};
    if (Status contained = m_content.checkTaskListPaths(section.number); !contained)
        return contained.failure();
    return header;
}

void ProgramState::chooseSection(const SectionFacts &section, const ListHeader &header)
{
    run.TimeLimitText = header.TimeLimitText;
    if (section.runMode >= 0)
        runMode = section.runMode;
    run.SectionNumber = section.number;
}

Status ProgramState::beginLaunch()
{
    run.resetSlots();
    if (Status written = m_content.writeRunMode(runMode); !written)
        return written;
    // Each launch starts its own first-finish record, so that the report of
    // this test tells this test's corrections.
    return resetFirstFinishRecord();
}

Status ProgramState::resetTestClock(const SectionFacts &section)
{
    const std::optional<int> limit = Numbers::wholeNumber(run.TimeLimitText);
    if (!limit)
        return Failure{section.launchListFile,
                       QStringLiteral("у рядку 1 має бути час тесту в хвилинах, а там «%1».").arg(run.TimeLimitText)};
    warningMinutes = warningMinutesFor(*limit);
    testClock = {};
    return {};
}

Status ProgramState::takeTaskCount(const SectionFacts &section, const ListHeader &header)
{
    run.TimeLimitText = header.TimeLimitText;
    run.TaskCount = header.TaskCount;
    const Result<int> count = run.taskCount();
    if (!count)
        return Failure{section.launchListFile,
                       QStringLiteral("у рядку 2 має бути кількість завдань, а там «%1».").arg(run.TaskCount)};
    run.resetCounters(count.value(), -1);
    return {};
}

Result<QList<CheckOutcome>> ProgramState::check()
{
    Result<SolvedMap> record = m_content.readSolvedMap();
    if (!record)
        return record.failure();
    const Result<int> mode = m_content.readRunMode();
    if (!mode)
        return mode.failure();
    sheet.runMode = mode.value();
    if (const Result<int> count = run.taskCount(); !count)
        return count.failure();
    // A record shorter than the run (a damaged file) is padded with '0': its
    // missing tasks count as not solved yet and are compared.
    SolvedMap checked = record->normalised();
    QList<CheckOutcome> outcomes = checkAnswers(run, checked);
    solved = checked;
    sheet.checkedSolved = checked;
    return outcomes;
}

Status ProgramState::saveSolvedRecord() const
{
    return m_content.writeSolvedMap(solved);
}

SheetTotals ProgramState::takeTotals()
{
    const SheetTotals totals = makeTotals(run, solved, sheet.maxPoints);
    sheet.maxPoints = totals.MaxPoints;
    sheet.solvedCount = totals.SolvedCount;
    sheet.points = totals.Points;
    return totals;
}

Status ProgramState::resetCounters(int start)
{
    const Result<int> count = run.taskCount();
    if (!count)
        return count.failure();
    run.resetCounters(count.value(), start);
    return {};
}

WorkReportValues ProgramState::reportValues(const QString &today, const QString &programFolder) const
{
    WorkReportValues values;
    values.takeFromRun(run);
    values.Surname = student.surname;
    values.GivenName = student.name;
    values.Patronymic = student.patronymic;
    values.SolvedCount = sheet.solvedCount;
    values.Points = sheet.points;
    values.MaxPoints = sheet.maxPoints;
    values.FirstFinishCorrections = firstFinish.corrections;
    values.LastTestTime = lastTestTime;
    values.WorkClockText = workClock.text();
    // Before the first return to the main window there is no snapshot yet:
    // the report then tells the run the answer sheet checked last, whose
    // totals it prints.
    values.SolvedRecord = snapshot.isEmpty() ? sheet.checkedSolved : snapshot;
    values.Today = today;
    values.ProgramFolder = programFolder;
    values.ReportRoot = programFolder;
    values.Content = m_content.root();
    return values;
}
