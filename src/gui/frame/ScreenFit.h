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

// The factor, at most 1, that every window's size is multiplied by. The
// windows then measure client × factor logical pixels of today, frame aside.
// It never takes the screen below one device pixel per logical pixel.
qreal shrinkFactor(const Screen &screen, QSize client);

} // namespace ScreenFit
