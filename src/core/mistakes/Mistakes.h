#pragma once

#include "core/state/SolvedMap.h"

#include <QList>
#include <QString>

#include <optional>

struct TestRun;

// The folder the task and theory pictures of work on mistakes live under.
inline const QString MistakePictureFolder = QStringLiteral("sourcer\\");

// One task of the run still marked as not solved, as work on mistakes lists it.
struct MistakeEntry {
    int Task = 0;
    QString Title;   // the entry's text
    QString Picture; // the task's picture for work on mistakes, under sourcer\ .
};

// Tasks 1 … count not solved, in task order.
QList<MistakeEntry> wrongTasks(const TestRun &run, int count, const SolvedMap &solvedMap);

// The theory picture that goes with a task's picture: every lowercase Latin
// "a" becomes "t" (3\a_7.jpg → 3\t_7.jpg). Capitals and Cyrillic letters
// stay, since packs name their files with exactly this rule.
QString theoryPicturePath(const QString &taskPicture);
