#pragma once

#include "core/checking/Checking.h"
#include "core/content/ContentFiles.h"
#include "core/content/Failure.h"
#include "core/exam/Clocks.h"
#include "core/exam/TestRun.h"
#include "core/report/WorkReport.h"
#include "core/state/SolvedMap.h"

#include <QList>
#include <QString>

struct SectionFacts;

struct StudentName {
    QString surname;
    QString name;
    QString patronymic;
};

// Whether this launch was finished before, and the corrections used by then:
// the report tells the corrections of the first finish.
struct FirstFinishRecord {
    int flag = 0;
    int corrections = 0;
};

// What the answer sheet's last check left: its totals and what it read.
struct SheetResults {
    int points = 0;
    int solvedCount = 0;
    int maxPoints = 0;
    SolvedMap checkedSolved{QString()}; // the record as the check left it; empty before the first
    int runMode = 0;                    // as the sheet read it
};

// What the windows share, and each step on it that the program takes. The
// steps that write a state file return its Status; a failed write leaves the
// steps before it done, as a handler that stops there would.
class ProgramState {
public:
    explicit ProgramState(const ContentFiles &content) : m_content(content) {}

    TestRun run;
    SolvedMap solved;              // the record of the run in progress
    SolvedMap snapshot{QString()}; // kept at the last return to the main window; empty before
    int runMode = 0;
    FirstFinishRecord firstFinish;
    StudentName student;
    SheetResults sheet;
    ClockCount testClock;
    ClockCount workClock;
    QString lastTestTime;
    WarningMinutes warningMinutes;

    // The main window became active: the record is cleared on disk, the run
    // mode back to 0, then the record in memory.
    Status clearAtMainWindow();
    // The record cleared in memory, then on disk.
    Status clearSolvedRecord();
    // Leaving a run for the main window: the record is kept for the report,
    // cleared in memory and on disk.
    Status keepSnapshotAndClear();
    Status resetFirstFinishRecord();
    // At a finish: the first finish of a launch records the corrections used.
    // A record that is missing or unreadable cannot hold a finish of this
    // launch, so this one counts as the first.
    Status recordFirstFinish();

    // The header of a section's launch list, refused before anything changes
    // when the list holds more tasks than the test or points outside the
    // content folder.
    Result<ListHeader> checkLaunch(const SectionFacts &section) const;
    // The launched section, its run mode and time limit, in memory.
    void chooseSection(const SectionFacts &section, const ListHeader &header);
    // Empty slots, the run mode written to disk, a fresh first-finish record.
    Status beginLaunch();
    // The test clock from zero, with the warnings of the list's time limit.
    Status resetTestClock(const SectionFacts &section);
    // The header's count in the run and the corrections counters from zero.
    Status takeTaskCount(const SectionFacts &section, const ListHeader &header);

    // Reads the record and the run mode, compares the tasks not yet solved
    // and keeps the new record in memory; the outcomes in task order.
    Result<QList<CheckOutcome>> check();
    Status saveSolvedRecord() const;
    // The totals of the record just checked, for the sheet to show.
    SheetTotals takeTotals();
    // Counters for another run of the same tasks: −1 from the sheet, −1000
    // (changes without limit) for the rerun from work on mistakes.
    Status resetCounters(int start);

    // What the work report tells of the last run.
    WorkReportValues reportValues(const QString &today, const QString &programFolder) const;

    const ContentFiles &content() const { return m_content; }

private:
    const ContentFiles &m_content;
};
