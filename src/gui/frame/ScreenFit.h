#pragma once

#include <QMargins>
#include <QSize>

// How much the windows must shrink so that a fixed-size window and the
// window manager's frame around it fit the screen's free area. Every size is
// in the screen's logical pixels as Qt reports them before any shrinking.
namespace ScreenFit {

struct Screen {
    QSize available;       // the area left by panels
    qreal deviceRatio = 1; // device pixels per logical pixel
    QMargins frame;        // the window manager's frame around a window
};

// A frame is at most this large; a screen with this much room to spare needs
// no measuring of the real frame.
inline constexpr QSize FrameAllowance{64, 96};

bool mayNeedShrinking(QSize available, QSize client);

// Every window's size is multiplied by both factors, each at most 1. Qt
// applies the first to the whole program; it never takes the screen below
// one device pixel per logical pixel, where Qt's widgets clip their children
// wrongly. The windows' frames apply the second, drawing the windows reduced.
struct Shrink {
    qreal byQt = 1;
    qreal byFrame = 1;
    qreal total() const { return byQt * byFrame; }
};

Shrink shrink(const Screen &screen, QSize client);

} // namespace ScreenFit
