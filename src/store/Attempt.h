#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One task as a check left it.
struct TaskOutcome {
    int task = 0;
    bool solved = false;
    QString given; // the student's answer as checked
    QString key;   // the right answer
    QString topic; // the task's title in work on mistakes; empty when the pack has none
};

// One check of a run: the first check of a launch or a rerun of its wrong
// tasks. Kept as the student saw it, so a later change of the content does
// not change old results.
struct Attempt {
    // Made once when the check is stored: a server that receives the same
    // attempt twice recognises it.
    QString id;
    QDateTime checkedAt; // local time of the check
    QString surname;
    QString name;
    QString patronymic;
    int section = 0; // 1 … 5, 9 for the control test
    bool rerun = false;
    int solved = 0;
    int taskCount = 0;
    int points = 0;
    int maxPoints = 0;
    int corrections = 0;
    QString testTime; // "hh:mm:ss", as the clocks show
    QString workTime;
    QList<TaskOutcome> tasks; // in task order

    double percent() const { return maxPoints > 0 ? 100.0 * points / maxPoints : 0.0; }
};
