#pragma once

#include "SheetShapes.h"

#include <QString>
#include <QStringList>

#include <vector>

// A task as its author wrote it, after reading; texts are trimmed, multi-line
// texts keep their lines.
struct TaskSource {
    int number = 0;
    int line = 0; // where the task starts in its file
    AnswerKind kind = AnswerKind::Single;
    int layout = 0;
    QString heading;
    QString wording;
    QStringList options;
    QStringList rows;
    QStringList columns;
    QString key;
    QString mistakeTitle;
    QString revisionTopic;
    QString theoryTitle;
    QString theoryRule;
    QString theoryExample;
    // False when a field is missing or malformed: such a task is reported once
    // and not checked further, so one slip gives one message.
    bool readable = true;
};

struct SectionSource {
    QString file; // as messages name it: sections/s3.yaml
    int section = 0;
    QString timeLimit;
    QStringList closing;
    std::vector<TaskSource> tasks;
};
