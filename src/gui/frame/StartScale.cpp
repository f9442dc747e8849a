#include "gui/frame/StartScale.h"

#include "gui/frame/ScreenFit.h"
#include "gui/frame/WindowBase.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <vector>

namespace {

// The window manager's frame, from a small window of the same kind shown for
// a moment. It is known once the window manager has taken the window in,
// which it does before the window is first exposed; a desktop without one
// never gives a frame, so the wait after exposure is short.
QMargins measuredFrame(const QScreen &screen)
{
    QWindow probe;
    probe.setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    probe.setTitle(QStringLiteral(" "));
    probe.setGeometry(QRect(screen.availableGeometry().topLeft(), QSize(120, 40)));
    probe.show();
    QElapsedTimer clock;
    clock.start();
    constexpr qint64 ExposeBound = 1500;
    constexpr qint64 FrameBound = 200;
    qint64 exposedAt = -1;
    while (clock.elapsed() < ExposeBound) {
        QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
        if (probe.isExposed() && exposedAt < 0)
            exposedAt = clock.elapsed();
        if (exposedAt >= 0 && (!probe.frameMargins().isNull() || clock.elapsed() - exposedAt > FrameBound))
            break;
    }
    const QMargins frame = probe.frameMargins();
    probe.hide();
    return frame;
}

} // namespace

ScreenFit::Shrink chooseWindowScale(int argc, char **argv)
{
    // The measuring application takes out the arguments it knows (-platform
    // and such); the program's own must still see them.
    std::vector<QByteArray> copies(argv, argv + argc);
    std::vector<char *> arguments;
    for (QByteArray &copy : copies)
        arguments.push_back(copy.data());
    arguments.push_back(nullptr);
    int count = argc;

    ScreenFit::Shrink shrink;
    {
        QGuiApplication measuring(count, arguments.data());
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        const QSize client(WindowBase::ClientWidth, WindowBase::ClientHeight);
        ScreenFit::Screen measured{screen->availableGeometry().size(), screen->devicePixelRatio(), {}};
        if (!ScreenFit::mayNeedShrinking(measured.available, client))
            return {};
        measured.frame = measuredFrame(*screen);
        shrink = ScreenFit::shrink(measured, client);
    }
    if (shrink.byQt < 1) {
        // A factor the user set is what was measured under: the new one goes on top.
        bool given = false;
        const qreal before = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
        qputenv("QT_SCALE_FACTOR", QByteArray::number((given && before > 0 ? before : 1.0) * shrink.byQt, 'g', 6));
    }
    return shrink;
}
