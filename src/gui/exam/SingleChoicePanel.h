#pragma once

#include "core/exam/AnswerBoxes.h"

#include <QWidget>

#include <array>

class PictureCache;
class PictureImage;
class QLabel;

// The single-choice answer: the letters А … Д over a box each, one box
// marked at most.
class SingleChoicePanel : public QWidget {
    Q_OBJECT
public:
    SingleChoicePanel(PictureCache &pictures, QWidget *parent);

    // The first four boxes or all five; a layout that sets neither leaves them as they were.
    void showShape(int layout);
    // Box `box` marked, the others empty; 0 marks none.
    void showMarked(int box);
    void clearMarks();
    // Before the window is shown at a launch.
    void showLaunchPicture(const QPixmap &picture);
    bool showsBox(int box) const;

Q_SIGNALS:
    void boxClicked(int box);

private:
    PictureCache &m_pictures;
    std::array<QLabel *, AnswerBoxes::Letters> m_letters{};     // Label1 … Label5
    std::array<PictureImage *, AnswerBoxes::Letters> m_boxes{}; // Image2 … Image6
};
