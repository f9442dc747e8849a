#include "gui/exam/BoxRowPanel.h"

#include "gui/exam/AnswerBox.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>

BoxRowPanel::BoxRowPanel(PictureCache &pictures, const char *name, QSize size, QWidget *parent)
    : QWidget(parent), m_pictures(pictures)
{
    setObjectName(QLatin1String(name));
    resize(size);
}

void BoxRowPanel::addBox(int k, PictureImage *box, QLabel *letter)
{
    m_boxes[std::size_t(k - 1)] = box;
    m_letters[std::size_t(k - 1)] = letter;
    connect(box, &PictureImage::clicked, this, [this, k] { Q_EMIT boxClicked(k); });
}

void BoxRowPanel::showFirst(std::optional<int> count)
{
    if (!count)
        return;
    for (int k = 1; k <= AnswerBoxes::Letters; ++k) {
        m_boxes[std::size_t(k - 1)]->setVisible(k <= *count);
        m_letters[std::size_t(k - 1)]->setVisible(k <= *count);
    }
}

void BoxRowPanel::showMarkedWhere(const std::function<bool(int)> &marked)
{
    // Both pictures read before any box changes (see AnswerBox::load).
    const AnswerBox::Pictures pictures = AnswerBox::load(m_pictures);
    for (int k = 1; k <= AnswerBoxes::Letters; ++k)
        AnswerBox::show(m_boxes[std::size_t(k - 1)], marked(k), pictures);
}

void BoxRowPanel::showOneMark(int box, bool marked)
{
    AnswerBox::show(m_boxes[std::size_t(box - 1)], marked, AnswerBox::load(m_pictures));
}

void BoxRowPanel::clearMarks()
{
    showMarkedWhere([](int) { return false; });
}

void BoxRowPanel::showLaunchPicture(const QPixmap &picture)
{
    for (PictureImage *box : m_boxes) {
        box->setPicture(picture);
        box->setChecked(false);
    }
}

bool BoxRowPanel::showsBox(int box) const
{
    return !m_boxes[std::size_t(box - 1)]->isHidden();
}
