#pragma once

#include "gui/exam/BoxRowPanel.h"

// The single-choice answer: the letters А … Д over a box each, one box
// marked at most.
class SingleChoicePanel : public BoxRowPanel {
    Q_OBJECT
public:
    SingleChoicePanel(PictureCache &pictures, QWidget *parent);

    // The first four boxes or all five; a layout that sets neither leaves them as they were.
    void showShape(int layout);
    // Box `box` marked, the others empty; 0 marks none.
    void showMarked(int box);
};
