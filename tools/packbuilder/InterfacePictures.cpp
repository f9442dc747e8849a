#include "InterfacePictures.h"

#include "PictureStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace InterfacePictures {

namespace {

constexpr int Square = 25;

QPen roundPen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

QImage answerBox(bool marked)
{
    QImage image(33, 33, QImage::Format_RGB32);
    image.fill(PictureStyle::Paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(4, 4, 25, 25);
    painter.setPen(QPen(PictureStyle::Accent, 2));
    painter.setBrush(marked ? PictureStyle::Accent : QColor(Qt::white));
    painter.drawRoundedRect(box, 3, 3);
    if (marked) {
        painter.setPen(roundPen(Qt::white, 3));
        painter.drawLine(QPointF(10.5, 10.5), QPointF(22.5, 22.5));
        painter.drawLine(QPointF(22.5, 10.5), QPointF(10.5, 22.5));
    }
    return image;
}

QImage bullet(bool controlTest, bool highlighted)
{
    QImage image(20, 24, QImage::Format_RGB32);
    image.fill(PictureStyle::Paper);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(10, 12);
    const qreal radius = highlighted ? 8 : 5.5;
    const QColor fill = highlighted ? Palette::BandLight : PictureStyle::Accent;
    QPainterPath shape;
    if (controlTest) {
        // A diamond marks the control test apart from the thematic sections.
        shape.moveTo(centre + QPointF(0, -radius - 1));
        shape.lineTo(centre + QPointF(radius + 1, 0));
        shape.lineTo(centre + QPointF(0, radius + 1));
        shape.lineTo(centre + QPointF(-radius - 1, 0));
        shape.closeSubpath();
    } else {
        shape.addEllipse(centre, radius, radius);
    }
    if (highlighted) {
        painter.setPen(QPen(PictureStyle::Accent, 1.5));
        painter.setBrush(fill);
        painter.drawPath(shape);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, 2.6, 2.6);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(shape);
    }
    return image;
}

QImage pattern(const QString &digits)
{
    QImage image(Square * int(digits.size()), Square, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int left = Square * int(i);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(left + 3, 3, 18, 18);
        if (digits.at(i) == u'1') {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(roundPen(Qt::black, 2.2));
            painter.drawLine(QPointF(left + 6, 6), QPointF(left + 19, 19));
            painter.drawLine(QPointF(left + 19, 6), QPointF(left + 6, 19));
        }
    }
    return image;
}

QImage noRow()
{
    QImage image(4 * Square, Square, QImage::Format_RGB32);
    image.fill(Palette::Silver);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8C, 0x8C, 0x8C));
    for (int i = 0; i < 4; ++i)
        painter.drawRect(Square * i + 7, 12, 11, 2);
    return image;
}

QStringList patternNames()
{
    QStringList names;
    for (int letters : {5, 4, 3, 2}) {
        for (int chosen = 0; chosen < letters; ++chosen) {
            QString digits(letters, u'0');
            digits[chosen] = u'1';
            names.append(digits);
        }
        names.append(QString(letters, u'0'));
    }
    return names;
}

} // namespace InterfacePictures
