#pragma once

#include "core/content/Failure.h"

#include <QString>

#include <array>

inline constexpr int MaxTasks = 40;
inline constexpr int MaxCorrections = 5;

// The letters of the answer boxes, А Б В Г Д, in box order.
inline const QString AnswerLetters = QStringLiteral("АБВГД");

// The one reading of a task count in content text: a whole number the slots
// can hold. Anything else is refused with the reason, for the caller to name
// its file.
Result<int> readTaskCount(const QString &text);

// One task of the run: its description (the eight lines of its task file),
// the student's answer and the counters behind the corrections limit.
struct TaskSlot {
    QString Kind;    // "t" single choice, "f" multiple, "s" matching grid, "v" typed
    int Layout = 0;  // boxes or grid shape (rows × 10 + columns for grids)
    QString Picture; // task picture, under sourcer\ .
    QString AnswerKey;
    QString MistakePicture; // picture in work on mistakes; its "t" variant is the theory
    QString MistakeTitle;
    QString RevisionTopic;
    QString Heading;
    QString GivenAnswer = QString(13, u' ');
    QString ChoicePattern = QStringLiteral("0000000");
    // −1 while unanswered; each further accepted click adds one correction.
    int ChoiceChanges = -1;
    std::array<int, 5> RowChanges{-1, -1, -1, -1, -1};
};

// What a single-choice click or a grid click changes: the task's boxes as a
// whole, or one row of its grid.
struct ChangeItem {
    static ChangeItem singleChoice() { return {0}; }
    static ChangeItem gridRow(int row) { return {row}; }
    int row = 0; // 0: the single-choice boxes; 1 … 5: a grid row
};

// The test in progress. One lives as long as the program; every launch and
// every rerun reuses it.
struct TestRun {
    int SectionNumber = 0;
    QString TimeLimitText;
    QString TaskCount; // as the list file writes it; see taskCount()
    int CurrentTask = 0;
    int FirstOpenTask = 0;
    int LastOpenTask = 0;
    std::array<TaskSlot, MaxTasks> Slots;

    TestRun() { resetSlots(); }

    TaskSlot &slot(int task) { return Slots.at(std::size_t(task - 1)); }
    const TaskSlot &slot(int task) const { return Slots.at(std::size_t(task - 1)); }

    // TaskCount read as ReadTaskCount reads it.
    Result<int> taskCount() const;
    // The slots in use: the task count, or none when it is refused.
    int usableTaskCount() const;

    void resetSlots();
    void resetCounters(int n, int first);
    int correctionsUsed() const;
    bool changeAllowed(int task, ChangeItem item) const;
    void countChange(int task, ChangeItem item);
    int correctionsLeft() const { return MaxCorrections - correctionsUsed(); }

private:
    int &counter(int task, ChangeItem item);
    int counter(int task, ChangeItem item) const;
};
