#include "gui/exam/SingleChoicePanel.h"

#include "gui/exam/AnswerBox.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it. The letters and boxes are named by
// AnswerBoxes::SingleLetterNames and AnswerBoxes::SingleBoxNames.
namespace Names {
constexpr char panel[] = "Panel1";
} // namespace Names

constexpr int Left = 6, Pitch = 39, LetterTop = 6, BoxTop = 40;
constexpr QSize PanelSize(200, 78);

} // namespace

SingleChoicePanel::SingleChoicePanel(PictureCache &pictures, QWidget *parent) : QWidget(parent), m_pictures(pictures)
{
    setObjectName(QLatin1String(Names::panel));
    resize(PanelSize);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        const int left = Left + Pitch * (k - 1);
        m_letters[k - 1] = AnswerBox::letter(this, AnswerBoxes::SingleLetterNames[k - 1], {left, LetterTop}, k);
        m_boxes[k - 1] = AnswerBox::box(this, AnswerBoxes::SingleBoxNames[k - 1], {left, BoxTop});
        connect(m_boxes[k - 1], &PictureImage::clicked, this, [this, k] { Q_EMIT boxClicked(k); });
    }
}

void SingleChoicePanel::showShape(int layout)
{
    const std::optional<int> shown = AnswerBoxes::singleChoiceBoxes(layout);
    if (!shown)
        return;
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        m_boxes[k - 1]->setVisible(k <= *shown);
        m_letters[k - 1]->setVisible(k <= *shown);
    }
}

void SingleChoicePanel::showMarked(int box)
{
    const AnswerBox::Pictures pictures = AnswerBox::load(m_pictures);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k)
        AnswerBox::show(m_boxes[k - 1], k == box, pictures);
}

void SingleChoicePanel::clearMarks()
{
    showMarked(0);
}

void SingleChoicePanel::showLaunchPicture(const QPixmap &picture)
{
    for (PictureImage *box : m_boxes)
        box->setPicture(picture);
}

bool SingleChoicePanel::showsBox(int box) const
{
    return !m_boxes[std::size_t(box - 1)]->isHidden();
}
