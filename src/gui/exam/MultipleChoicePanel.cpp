#include "gui/exam/MultipleChoicePanel.h"

#include "gui/exam/AnswerBox.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it. The boxes and letters are named by
// AnswerBoxes::MultipleBoxNames and AnswerBoxes::MultipleLetterNames.
namespace Names {
constexpr char panel[] = "Panel2";
} // namespace Names

constexpr int Left = 10, Pitch = 97, Top = 7;
constexpr QSize PanelSize(493, 48);

} // namespace

MultipleChoicePanel::MultipleChoicePanel(PictureCache &pictures, QWidget *parent)
    : QWidget(parent), m_pictures(pictures)
{
    setObjectName(QLatin1String(Names::panel));
    resize(PanelSize);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        const int left = Left + Pitch * (k - 1);
        m_boxes[k - 1] = AnswerBox::box(this, AnswerBoxes::MultipleBoxNames[k - 1], {left, Top});
        m_letters[k - 1] = AnswerBox::letter(this, AnswerBoxes::MultipleLetterNames[k - 1],
                                             {left + AnswerBox::Size + 4, Top + 3}, k);
        connect(m_boxes[k - 1], &PictureImage::clicked, this, [this, k] { Q_EMIT boxClicked(k); });
    }
}

void MultipleChoicePanel::showShape(int layout)
{
    const std::optional<int> shown = AnswerBoxes::multipleChoiceBoxes(layout);
    if (!shown)
        return;
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        m_boxes[k - 1]->setVisible(k <= *shown);
        m_letters[k - 1]->setVisible(k <= *shown);
    }
}

void MultipleChoicePanel::showMarks(const TaskSlot &slot)
{
    const AnswerBox::Pictures pictures = AnswerBox::load(m_pictures);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k)
        AnswerBox::show(m_boxes[k - 1], AnswerBoxes::isMultipleMarked(slot, k), pictures);
}

void MultipleChoicePanel::showMark(int box, bool marked)
{
    AnswerBox::show(m_boxes[std::size_t(box - 1)], marked, AnswerBox::load(m_pictures));
}

void MultipleChoicePanel::clearMarks()
{
    const AnswerBox::Pictures pictures = AnswerBox::load(m_pictures);
    for (PictureImage *box : m_boxes)
        AnswerBox::show(box, false, pictures);
}

void MultipleChoicePanel::showLaunchPicture(const QPixmap &picture)
{
    for (PictureImage *box : m_boxes)
        box->setPicture(picture);
}

bool MultipleChoicePanel::showsBox(int box) const
{
    return !m_boxes[std::size_t(box - 1)]->isHidden();
}
