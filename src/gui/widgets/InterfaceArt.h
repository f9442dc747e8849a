#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

// The program's own pictures, drawn rather than shipped: window backgrounds
// and picture buttons, all in one palette and one shape family.
namespace InterfaceArt {

// A full-screen window's background: paper, a deep blue band across the top
// of the given height, the dark areas under white labels, and a calm strip
// behind the bottom row of buttons.
QPixmap background(int bandHeight, const QList<QRect> &darkAreas = {});

// A rounded button with its caption centred.
QPixmap button(const QString &caption, QSize size);

} // namespace InterfaceArt
