#pragma once

#include "core/exam/AnswerBoxes.h"

#include <QWidget>

#include <array>

class PictureCache;
class PictureImage;
class QFrame;
class QLabel;

// The matching grid: rows 1 … 5 against the columns А … Д (the fifth row
// has no Д), one box marked in a row at most, and the row the letter keys
// answer, framed.
class MatchingGridPanel : public QWidget {
    Q_OBJECT
public:
    MatchingGridPanel(PictureCache &pictures, QWidget *parent);

    // The rows and columns the layout shows; a layout it does not know leaves them as they were.
    void showShape(int layout);
    // The column the given answer marks in each row.
    void showMarks(const QString &givenAnswer);
    // Row `row` with box `column` marked, its others empty.
    void showRowMark(int row, int column);
    void clearMarks();
    // Before the window is shown at a launch; the form never covered the fifth row.
    void showLaunchPicture(const QPixmap &picture);
    bool showsBox(int row, int column) const;

    // The row the letter keys answer (1 … 5).
    int selectedRow() const { return m_selectedRow; }
    void selectRow(int row);
    // To the next shown row up (−1) or down (1); none further stays where it is.
    void moveSelection(int step);

Q_SIGNALS:
    void gridBoxClicked(int row, int column);

private:
    PictureCache &m_pictures;
    QFrame *m_selectedRowFrame = nullptr;
    std::array<QLabel *, AnswerBoxes::Letters> m_columnLetters{}; // Label16 … Label20
    std::array<QLabel *, AnswerBoxes::GridRows> m_rowNumbers{};   // Label15, Label22, Label23, Label24, Label76
    // [row − 1][column − 1]; the fifth row has no Д.
    std::array<std::array<PictureImage *, AnswerBoxes::Letters>, AnswerBoxes::GridRows> m_boxes{};
    int m_selectedRow = 1;
};
