#include "gui/widgets/InterfaceArt.h"

#include "gui/widgets/Palette.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace InterfaceArt {

namespace {

constexpr int WindowWidth = 1018;
constexpr int WindowHeight = 743;
constexpr int BottomStripTop = 688;

void fillBand(QPainter &p, const QRectF &r, qreal radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, Palette::BandLight);
    g.setColorAt(1, Palette::Band);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, g);
}

} // namespace

void paintBackground(QPainter &p, int bandHeight, const QList<QRect> &darkAreas)
{
    p.fillRect(0, 0, WindowWidth, WindowHeight, Palette::Paper);
    p.setRenderHint(QPainter::Antialiasing);

    fillBand(p, QRectF(0, 0, WindowWidth, bandHeight), 0);
    // A thin warm line under the band keeps it from looking cut off.
    p.fillRect(QRectF(0, bandHeight, WindowWidth, 3), Palette::Warning);

    for (const QRect &area : darkAreas)
        fillBand(p, area, 8);

    QLinearGradient strip(0, BottomStripTop, 0, WindowHeight);
    strip.setColorAt(0, QColor(0xE3, 0xE8, 0xF2));
    strip.setColorAt(1, QColor(0xD3, 0xDB, 0xEA));
    p.fillRect(QRectF(0, BottomStripTop, WindowWidth, WindowHeight - BottomStripTop), strip);
    p.setPen(QPen(QColor(0xB8, 0xC4, 0xDA), 1));
    p.drawLine(0, BottomStripTop, WindowWidth, BottomStripTop);
}

QSize backgroundSize()
{
    return {WindowWidth, WindowHeight};
}

qreal deviceRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap canvas(QSize size, qreal ratio)
{
    if (ratio <= 0)
        ratio = 1;
    QPixmap pixmap(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap button(const QString &caption, QSize size, qreal ratio)
{
    QPixmap pixmap = canvas(size, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRect logical(QPoint(0, 0), size);
    const QRectF r = QRectF(logical).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x3A, 0x66, 0xB5));
    g.setColorAt(1, Palette::Band);
    QPainterPath path;
    path.addRoundedRect(r, 9, 9);
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0x14, 0x28, 0x50), 1));
    p.drawPath(path);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    const QRect textRect = logical.adjusted(8, 0, -8, 0);
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(caption) > textRect.width())
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(textRect, Qt::AlignCenter, caption);
    return pixmap;
}

void paintFocusFrame(QPainter &p, const QRect &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QRectF outer = QRectF(area).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Palette::Ink, 2));
    p.drawRoundedRect(outer, 8, 8);
    p.setPen(QPen(Qt::white, 2));
    p.drawRoundedRect(outer.adjusted(2, 2, -2, -2), 6, 6);
    p.restore();
}

} // namespace InterfaceArt
