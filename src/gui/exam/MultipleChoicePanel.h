#pragma once

#include "gui/exam/BoxRowPanel.h"

struct TaskSlot;

// The multiple-choice answer: a box beside each of the letters А … Д, any
// of them marked.
class MultipleChoicePanel : public BoxRowPanel {
    Q_OBJECT
public:
    MultipleChoicePanel(PictureCache &pictures, QWidget *parent);

    // The first four boxes or all five; a layout that sets neither leaves them as they were.
    void showShape(int layout);
    // The boxes the task's answer marks.
    void showMarks(const TaskSlot &slot);
    void showMark(int box, bool marked);
};
