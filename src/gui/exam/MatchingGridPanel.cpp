#include "gui/exam/MatchingGridPanel.h"

#include "gui/exam/AnswerBox.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureImage.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it. The boxes, column letters and row numbers are
// named by AnswerBoxes::GridBoxNames, GridColumnLetterNames and
// GridRowNumberNames.
namespace Names {
constexpr char panel[] = "Panel3";
// Not on the form: the frame came with the keyboard's row selection.
constexpr char selectedRowFrame[] = "gridRowFrame";
} // namespace Names

constexpr int Left = 18, Top = 34, RowPitch = 43, LetterTop = 2, NumberWidth = 16;
constexpr QSize PanelSize(184, 247);

bool columnShown(int column, const AnswerBoxes::GridShape &shape)
{
    return column <= shape.columns || (column == 5 && shape.fifthColumn);
}

} // namespace

MatchingGridPanel::MatchingGridPanel(PictureCache &pictures, QWidget *parent) : QWidget(parent), m_pictures(pictures)
{
    setObjectName(QLatin1String(Names::panel));
    resize(PanelSize);
    // Made first, so it lies under the boxes and frames the row without covering a border.
    m_selectedRowFrame = new QFrame(this);
    m_selectedRowFrame->setObjectName(QLatin1String(Names::selectedRowFrame));
    m_selectedRowFrame->setFrameShape(QFrame::Box);
    m_selectedRowFrame->setLineWidth(2);
    QPalette framePalette = m_selectedRowFrame->palette();
    framePalette.setColor(QPalette::WindowText, Palette::BandLight);
    m_selectedRowFrame->setPalette(framePalette);
    m_selectedRowFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selectedRowFrame->hide();

    for (int c = 1; c <= AnswerBoxes::Letters; ++c)
        m_columnLetters[c - 1] = AnswerBox::letter(this, AnswerBoxes::GridColumnLetterNames[c - 1],
                                                   {Left + AnswerBox::Size * (c - 1), LetterTop}, c);
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
        const int top = Top + RowPitch * (r - 1);
        QLabel *number = Controls::label(this, AnswerBoxes::GridRowNumberNames[r - 1], {0, top}, QString::number(r),
                                         Fonts::tahoma(17, true), Palette::Ink, {NumberWidth, AnswerBox::Size});
        number->setAlignment(Qt::AlignCenter);
        m_rowNumbers[r - 1] = number;
        for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c) {
            PictureImage *box = AnswerBox::box(this, AnswerBoxes::GridBoxNames[r - 1][c - 1],
                                               {Left + AnswerBox::Size * (c - 1), top},
                                               QStringLiteral("%1 %2").arg(r).arg(AnswerBoxes::letter(c)));
            m_boxes[r - 1][c - 1] = box;
            connect(box, &PictureImage::clicked, this, [this, r, c] {
                // The keyboard goes on from the row the mouse answered.
                selectRow(r);
                Q_EMIT gridBoxClicked(r, c);
            });
        }
    }
}

void MatchingGridPanel::showShape(int layout)
{
    const std::optional<AnswerBoxes::GridShape> shape = AnswerBoxes::gridShape(layout);
    if (!shape)
        return;
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
        const bool rowShown = r <= shape->rows;
        for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c)
            m_boxes[r - 1][c - 1]->setVisible(rowShown && columnShown(c, *shape));
    }
    for (int c = 1; c <= AnswerBoxes::Letters; ++c)
        m_columnLetters[c - 1]->setVisible(columnShown(c, *shape));
    m_rowNumbers[4]->setVisible(shape->rows == 5);
}

void MatchingGridPanel::showMarks(const QString &givenAnswer)
{
    const AnswerBox::Pictures pictures = AnswerBox::load(m_pictures);
    for (int r = 1; r <= AnswerBoxes::GridRows; ++r) {
        const int marked = AnswerBoxes::gridColumn(givenAnswer, r);
        for (int c = 1; c <= AnswerBoxes::columnsInRow(r); ++c)
            AnswerBox::show(m_boxes[r - 1][c - 1], c == marked, pictures);
    }
}

void MatchingGridPanel::showRowMark(int row, int column)
{
    const AnswerBox::Pictures pictures = AnswerBox::load(m_pictures);
    for (int c = 1; c <= AnswerBoxes::columnsInRow(row); ++c)
        AnswerBox::show(m_boxes[std::size_t(row - 1)][std::size_t(c - 1)], c == column, pictures);
}

void MatchingGridPanel::clearMarks()
{
    const AnswerBox::Pictures pictures = AnswerBox::load(m_pictures);
    for (const auto &row : m_boxes) {
        for (PictureImage *box : row) {
            if (box)
                AnswerBox::show(box, false, pictures);
        }
    }
}

void MatchingGridPanel::showLaunchPicture(const QPixmap &picture)
{
    for (int r = 1; r < AnswerBoxes::GridRows; ++r) {
        for (PictureImage *box : m_boxes[std::size_t(r - 1)]) {
            box->setPicture(picture);
            box->setChecked(false);
        }
    }
}

bool MatchingGridPanel::showsBox(int row, int column) const
{
    return column <= AnswerBoxes::columnsInRow(row)
           && !m_boxes[std::size_t(row - 1)][std::size_t(column - 1)]->isHidden();
}

void MatchingGridPanel::selectRow(int row)
{
    m_selectedRow = row;
    // Around the row's number and the boxes it shows, no further.
    int right = Left;
    for (const PictureImage *box : m_boxes[std::size_t(row - 1)]) {
        if (box && !box->isHidden())
            right = std::max(right, box->geometry().right() + 1);
    }
    const int top = Top + RowPitch * (row - 1);
    m_selectedRowFrame->setGeometry(0, top - 4, std::min(right + 3, width()), AnswerBox::Size + 8);
    m_selectedRowFrame->lower();
    m_selectedRowFrame->show();
}

void MatchingGridPanel::moveSelection(int step)
{
    for (int row = m_selectedRow + step; row >= 1 && row <= AnswerBoxes::GridRows; row += step) {
        if (!m_boxes[std::size_t(row - 1)][0]->isHidden()) {
            selectRow(row);
            return;
        }
    }
}
