#pragma once

#include "core/exam/AnswerBoxes.h"

#include <QWidget>

#include <array>

class PictureCache;
class PictureImage;
class QLabel;

// The multiple-choice answer: a box beside each of the letters А … Д, any
// of them marked.
class MultipleChoicePanel : public QWidget {
    Q_OBJECT
public:
    MultipleChoicePanel(PictureCache &pictures, QWidget *parent);

    // The first four boxes or all five; a layout that sets neither leaves them as they were.
    void showShape(int layout);
    // The boxes the task's answer marks.
    void showMarks(const TaskSlot &slot);
    void showMark(int box, bool marked);
    void clearMarks();
    // Before the window is shown at a launch.
    void showLaunchPicture(const QPixmap &picture);
    bool showsBox(int box) const;

Q_SIGNALS:
    void boxClicked(int box);

private:
    PictureCache &m_pictures;
    std::array<PictureImage *, AnswerBoxes::Letters> m_boxes{}; // Image9 … Image13
    std::array<QLabel *, AnswerBoxes::Letters> m_letters{};     // Label8 … Label12
};
