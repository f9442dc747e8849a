#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The program's own pictures, drawn rather than shipped: window backgrounds
// and picture buttons, all in one palette and one shape family.
namespace InterfaceArt {

// A full-screen window's background: paper, a deep blue band across the top
// of the given height, the dark areas under white labels, and a calm strip
// behind the bottom row of buttons. Painted at each exposure rather than held
// as a window-sized picture: a few gradients cost less than 3 MB per window.
void paintBackground(QPainter &p, int bandHeight, const QList<QRect> &darkAreas = {});

// The size every background covers.
QSize backgroundSize();

// The device pixels per logical pixel that drawn pictures are made for: the
// screens' highest, so that a picture is never enlarged when it is shown.
qreal deviceRatio();

// An empty, transparent picture of the given logical size, with room for
// every device pixel at that ratio; a painter on it works in logical pixels.
QPixmap canvas(QSize size, qreal ratio = deviceRatio());

// A rounded button with its caption centred.
QPixmap button(const QString &caption, QSize size, qreal ratio = deviceRatio());

// The keyboard focus on a control: a dark ring with a white one inside, so
// that it shows on the blue buttons and on the paper alike.
void paintFocusFrame(QPainter &p, const QRect &area);

} // namespace InterfaceArt
