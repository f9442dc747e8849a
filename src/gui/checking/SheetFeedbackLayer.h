#pragma once

#include "core/checking/AnswerFeedback.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <array>

class QLabel;

// Lies over the answer sheet's page and marks each task's cell right or
// wrong, with its key, while the student asks for the right answers. It
// changes nothing of the cells beneath: hiding it gives the plain sheet back.
class SheetFeedbackLayer : public QWidget {
    Q_OBJECT
public:
    // A cell's feedback with where its cell and row pictures stand on the page.
    struct PlacedCell {
        CellFeedback feedback;
        QRect cell;
        std::array<QRect, MaxPictureSlots> rows{};
    };

    explicit SheetFeedbackLayer(QWidget *page);

    // Marks the cells; a cell whose panel is not shown is left out by the caller.
    void mark(const QList<PlacedCell> &cells);
    // Back to the plain sheet.
    void clear();
    bool marking() const { return !m_cells.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeRow(const PlacedCell &placed, int row);

    QList<PlacedCell> m_cells;
    QList<QLabel *> m_labels;
};
