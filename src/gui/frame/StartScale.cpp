#include "gui/frame/StartScale.h"

#include "gui/frame/ScreenFit.h"
#include "gui/frame/WindowBase.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QApplication>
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

std::unique_ptr<QApplication> startScaledApplication(int &argc, char **argv, ScreenFit::Shrink &shrink)
{
    // The arguments as given: the first application takes out those it knows
    // (-platform and such), and a second must see them again. They live as
    // long as the application that reads them.
    static std::vector<QByteArray> given(argv, argv + argc);
    static std::vector<char *> arguments;
    static int count = argc;

    auto app = std::make_unique<QApplication>(argc, argv);
    shrink = {};
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return app;
    const QSize client(WindowBase::ClientWidth, WindowBase::ClientHeight);
    ScreenFit::Screen measured{screen->availableGeometry().size(), screen->devicePixelRatio(), {}};
    if (!ScreenFit::mayNeedShrinking(measured.available, client))
        return app;
    measured.frame = measuredFrame(*screen);
    shrink = ScreenFit::shrink(measured, client);
    if (shrink.byQt >= 1)
        return app;

    app.reset();
    // A factor the user set is what was measured under: the new one goes on top.
    bool set = false;
    const qreal before = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    qputenv("QT_SCALE_FACTOR", QByteArray::number((set && before > 0 ? before : 1.0) * shrink.byQt, 'g', 6));
    for (QByteArray &argument : given)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    return std::make_unique<QApplication>(count, arguments.data());
}
