#include "gui/frame/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace ScreenFit {

namespace {

// Below half size the text no longer reads: a screen that small gets windows
// that do not fit rather than windows nobody can use.
constexpr qreal SmallestFactor = 0.5;
// Qt's widgets clip each child to the wrong area when a logical pixel is
// smaller than a device pixel, so Qt shrinks the windows only as far as one
// device pixel per logical pixel; the frames do the rest.
constexpr qreal SmallestDeviceRatio = 1;
// The device ratio that results is kept to whole hundredths, so that a
// slightly different panel does not give a new, odd-looking ratio each time.
constexpr qreal RatioStep = 0.01;

} // namespace

bool mayNeedShrinking(QSize available, QSize client)
{
    return available.isValid() && !available.isEmpty()
           && (available.width() < client.width() + FrameAllowance.width()
               || available.height() < client.height() + FrameAllowance.height());
}

Shrink shrink(const Screen &screen, QSize client)
{
    if (!screen.available.isValid() || screen.available.isEmpty() || client.isEmpty() || screen.deviceRatio <= 0)
        return {};
    // A pixel of room each way: Qt rounds the shrunk window's size to whole
    // device pixels, possibly up.
    const qreal roomWide = screen.available.width() - screen.frame.left() - screen.frame.right() - 1;
    const qreal roomHigh = screen.available.height() - screen.frame.top() - screen.frame.bottom() - 1;
    const qreal wanted = std::min(roomWide / client.width(), roomHigh / client.height());
    if (wanted >= 1)
        return {};
    const qreal ratio = std::floor(wanted * screen.deviceRatio / RatioStep + 1e-9) * RatioStep;
    const qreal total = std::clamp(ratio / screen.deviceRatio, SmallestFactor, 1.0);
    const qreal byQt = std::clamp(total, std::min(1.0, SmallestDeviceRatio / screen.deviceRatio), 1.0);
    return {byQt, total / byQt};
}

} // namespace ScreenFit
