#pragma once

#include "TaskSource.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures drawn from the authors' texts.
namespace TaskPictures {

struct Drawn {
    QImage image;
    QString problem; // why it could not be drawn; the image is null then
};

// The task as the test window shows it under its heading: the wording, then
// the lettered options, or for a grid the numbered rows beside the lettered
// columns. 700 wide, at most 377 high; the text shrinks a little if it must,
// and a task that still does not fit is refused. It never shows the key: work
// on mistakes shows the same picture.
//
// A scale of 2 draws the same picture, laid out alike, with twice the pixels
// each way, for screens of two device pixels per logical pixel.
Drawn task(const TaskSource &task, int scale = 1);

// Title, rule and example for work on mistakes; as high as the text needs.
QImage theory(const TaskSource &task, int scale = 1);

// What each picture shows, as lines of plain text in the order it is read,
// for a screen reader: the wording, then the lettered options (or the
// numbered rows, then the lettered columns); the title, rule and example.
// Like the picture, the task's text never gives the key.
QStringList taskText(const TaskSource &task);
QStringList theoryText(const TaskSource &task);

// The short text the control test's tasks 6–8 refer to: the instruction and
// seven numbered sentences, 700 × 323.
Drawn pictureWindow(const QString &instruction, const QStringList &sentences);

} // namespace TaskPictures
