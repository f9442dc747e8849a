#pragma once

#include "core/exam/AnswerBoxes.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class PictureCache;
class PictureImage;
class QLabel;
class QPixmap;

// A row of five answer boxes with their letters: what the single-choice and
// the multiple-choice answers share.
class BoxRowPanel : public QWidget {
    Q_OBJECT
public:
    void clearMarks();
    // Before the window is shown at a launch.
    void showLaunchPicture(const QPixmap &picture);
    bool showsBox(int box) const;

Q_SIGNALS:
    void boxClicked(int box);

protected:
    BoxRowPanel(PictureCache &pictures, const char *name, QSize size, QWidget *parent);

    // Box k (1 … 5) and its letter; a click on the box is told as boxClicked(k).
    void addBox(int k, PictureImage *box, QLabel *letter);
    // The first `count` boxes and letters shown; no count leaves them as they were.
    void showFirst(std::optional<int> count);
    // Each box marked where `marked` holds for its number.
    void showMarkedWhere(const std::function<bool(int)> &marked);
    void showOneMark(int box, bool marked);

    PictureCache &m_pictures;

private:
    std::array<PictureImage *, AnswerBoxes::Letters> m_boxes{};
    std::array<QLabel *, AnswerBoxes::Letters> m_letters{};
};
