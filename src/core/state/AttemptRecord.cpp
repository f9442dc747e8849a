#include "core/state/AttemptRecord.h"

#include "core/state/ProgramState.h"
#include "core/text/Trimming.h"

Attempt makeAttempt(const ProgramState &state, const CheckMoment &moment)
{
    Attempt attempt;
    attempt.id = moment.id;
    attempt.checkedAt = moment.checkedAt;
    attempt.rerun = moment.rerun;
    attempt.surname = state.student.surname;
    attempt.name = state.student.name;
    attempt.patronymic = state.student.patronymic;
    const TestRun &run = state.run;
    attempt.section = run.SectionNumber;
    attempt.taskCount = run.usableTaskCount();
    attempt.solved = state.sheet.solvedCount;
    attempt.points = state.sheet.points;
    attempt.maxPoints = state.sheet.maxPoints;
    attempt.corrections = run.correctionsUsed();
    attempt.testTime = state.testClock.text();
    attempt.workTime = state.workClock.text();
    const SolvedMap &record = state.sheet.checkedSolved;
    for (int task = 1; task <= attempt.taskCount; ++task) {
        const TaskSlot &slot = run.slot(task);
        // Trimmed as the sheet lists them, so the kept answer reads as the
        // student saw it checked; the title loses the blanks a content line
        // may carry, so one topic is counted as one across packs.
        attempt.tasks.append({task, record.isSolved(task), trimBlanks(slot.GivenAnswer), trimBlanks(slot.AnswerKey),
                              slot.MistakeTitle.trimmed()});
    }
    return attempt;
}
