#include "gui/widgets/PictureImage.h"

#include <QMouseEvent>
#include <QPainter>

PictureImage::PictureImage(QWidget *parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureImage::setPicture(const QPixmap &pixmap)
{
    m_paint = {};
    setPixmap(pixmap);
    // A picture for a high-density screen still takes its ordinary place.
    resize(pixmap.deviceIndependentSize().toSize());
}

void PictureImage::setPainting(QSize size, std::function<void(QPainter &)> paint)
{
    m_paint = std::move(paint);
    clear();
    resize(size);
    update();
}

void PictureImage::setClickable(bool clickable)
{
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PictureImage::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event->button());
    event->accept();
}

void PictureImage::mouseReleaseEvent(QMouseEvent *event)
{
    // The click is handled before the release handler, as a report made on a
    // click keeps the wait notice of the press up until it is done.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    Q_EMIT released(event->button());
    event->accept();
}

void PictureImage::paintEvent(QPaintEvent *event)
{
    if (!m_paint) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    m_paint(p);
}
