// The program's start as a student sees it, from outside: a whole process
// spawned on a private X display with a window manager, timed until its
// first window is mapped and painted, until its main thread goes quiet, and
// from a close request to its exit; against a bare Qt program the same way.
#include "Bench.h"
#include "FixturePack.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

void endChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Xvfb on a display number of its own choosing, with openbox managing it.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_server = Bench::spawn({QStringLiteral("/usr/bin/Xvfb"), QStringLiteral("-displayfd"), QString::number(fds[1]),
                                 QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                                {});
        ::close(fds[1]);
        char number[16] = {};
        const ssize_t got = ::read(fds[0], number, sizeof number - 1);
        ::close(fds[0]);
        if (got <= 0)
            return;
        m_name = QStringLiteral(":") + QString::fromLatin1(number).trimmed();
        m_manager = Bench::spawn({QStringLiteral("/usr/bin/openbox")}, {QStringLiteral("DISPLAY=") + m_name});
        m_x = xcb_connect(qPrintable(m_name), nullptr);
        if (xcb_connection_has_error(m_x))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_root, XCB_CW_EVENT_MASK, &mask);
        // Ready once the manager has announced itself on the root window.
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        for (int i = 0; i < 500 && !m_ready; ++i) {
            xcb_get_property_reply_t *reply =
                xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, m_root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
            m_ready = reply && xcb_get_property_value_length(reply) > 0;
            free(reply);
            QThread::msleep(10);
        }
    }

    ~PrivateDisplay()
    {
        if (m_x)
            xcb_disconnect(m_x);
        if (m_manager > 0)
            endChild(m_manager);
        if (m_server > 0)
            endChild(m_server);
    }

    bool ready() const { return m_ready; }
    QString name() const { return m_name; }
    xcb_connection_t *x() const { return m_x; }

    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(strlen(name)), name), nullptr);
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (reply)
            atom = reply->atom;
        free(reply);
        return atom;
    }

    // New top-level windows at least 200 by 200, as created since last asked.
    std::vector<xcb_window_t> newWindows()
    {
        std::vector<xcb_window_t> windows;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_x)) {
            if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->parent == m_root && created->width >= 200 && created->height >= 200
                    && !created->override_redirect)
                    windows.push_back(created->window);
            }
            free(event);
        }
        return windows;
    }

    // Mapped, and the middle of it drawn on: a window is created without a
    // background, so until the program paints it the screen stays black.
    bool painted(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(m_x, xcb_get_window_attributes(m_x, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        if (!viewable)
            return false;
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr);
        if (!geometry)
            return false;
        const int16_t x = int16_t(geometry->width / 2 - 4);
        const int16_t y = int16_t(geometry->height / 2 - 4);
        free(geometry);
        xcb_get_image_reply_t *image =
            xcb_get_image_reply(m_x, xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 8, 8, ~0u), nullptr);
        bool drawn = false;
        if (image) {
            const uint8_t *pixels = xcb_get_image_data(image);
            for (int i = 0; i < xcb_get_image_data_length(image) && !drawn; ++i)
                drawn = pixels[i] != 0;
        }
        free(image);
        return drawn;
    }

    void askToClose(xcb_window_t window) const
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(m_x);
    }

private:
    pid_t m_server = -1;
    pid_t m_manager = -1;
    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_root = 0;
    QString m_name;
    bool m_ready = false;
};

// The main thread's time on the processor so far, in nanoseconds.
qint64 mainThreadRunNs(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toLongLong() : -1;
}

struct StartRun {
    Bench::Times frame;
    Bench::Times idle;
    Bench::Times exit;
};

// Quiet for this long counts as idle: the event loop sleeps in poll().
constexpr qint64 QuietNs = 300'000'000;

bool startOnce(PrivateDisplay &display, const QStringList &command, const QStringList &environment, StartRun &run,
               std::atomic<pid_t> &running)
{
    display.newWindows();
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = Bench::spawn(command, environment
                                                + QStringList{QStringLiteral("DISPLAY=") + display.name(),
                                                              QStringLiteral("QT_QPA_PLATFORM=xcb")});
    if (pid < 0)
        return false;
    running = pid;
    std::vector<xcb_window_t> candidates;
    std::optional<xcb_window_t> shown;
    qint64 frameNs = 0;
    qint64 lastRun = -1;
    qint64 lastChangeNs = 0;
    const auto watchRun = [&] {
        const qint64 now = mainThreadRunNs(pid);
        if (now != lastRun) {
            lastRun = now;
            lastChangeNs = clock.nsecsElapsed();
        }
    };
    while (!shown && clock.nsecsElapsed() < 30'000'000'000) {
        watchRun();
        for (xcb_window_t window : display.newWindows())
            candidates.push_back(window);
        for (xcb_window_t window : candidates) {
            if (display.painted(window)) {
                frameNs = clock.nsecsElapsed();
                shown = window;
                break;
            }
        }
        QThread::usleep(500);
    }
    while (shown && clock.nsecsElapsed() - lastChangeNs < QuietNs) {
        QThread::usleep(500);
        watchRun();
    }
    if (!shown) {
        qWarning("startup: %s showed no painted window (%zu windows seen)", qPrintable(command.value(0)),
                 candidates.size());
        running = -1;
        endChild(pid);
        return false;
    }
    display.askToClose(*shown);
    const qint64 closeNs = clock.nsecsElapsed();
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (clock.nsecsElapsed() - closeNs > 10'000'000'000) {
            qWarning("startup: %s did not end on a close request", qPrintable(command.value(0)));
            running = -1;
            endChild(pid);
            return false;
        }
        QThread::usleep(200);
    }
    running = -1;
    run.frame.ms.push_back(frameNs / 1e6);
    run.idle.ms.push_back(lastChangeNs / 1e6);
    run.exit.ms.push_back((clock.nsecsElapsed() - closeNs) / 1e6);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct StartMeasured {
    StartRun times;
    Bench::Memory memory;
};

std::optional<StartMeasured> measureStart(PrivateDisplay &display, int repeats, const QStringList &command,
                                          const QStringList &environment)
{
    StartMeasured measured;
    std::atomic<pid_t> running{-1};
    StartRun warmUp;
    if (!startOnce(display, command, environment, warmUp, running))
        return std::nullopt;
    for (int i = 0; i < repeats; ++i) {
        if (!startOnce(display, command, environment, measured.times, running))
            return std::nullopt;
    }
    bool sampled = false;
    measured.memory = Bench::peakMemory(running,
                                        [&] { sampled = startOnce(display, command, environment, warmUp, running); });
    if (!sampled)
        return std::nullopt;
    return measured;
}

void benchStartup()
{
    PrivateDisplay display;
    if (!display.ready()) {
        QTextStream(stdout) << "startup: no private X display with a window manager; skipped\n";
        return;
    }
    const FixturePack pack;
    QTemporaryDir home;
    const QStringList environment{QStringLiteral("HOME=") + home.path(),
                                  QStringLiteral("XDG_DATA_HOME=") + home.path() + QStringLiteral("/data"),
                                  QStringLiteral("XDG_RUNTIME_DIR=") + home.path()};
    const int repeats = 11;
    const auto program =
        measureStart(display, repeats,
                     {QStringLiteral(ZNO_PORTABLE_DIR "/zno-trainer"), QStringLiteral("--content"), pack.path()},
                     environment);
    const auto bare = measureStart(display, repeats, {QStringLiteral(ZNO_BARE_WINDOW)}, environment);
    if (!program || !bare) {
        QTextStream(stdout) << "startup: a start did not show a window or did not end cleanly; skipped\n";
        return;
    }
    const QString floorWhat = QStringLiteral("a bare Qt program with one label, started the same way");
    Bench::report(QStringLiteral("program start until its first window is painted"),
                  {program->times.frame, program->memory}, floorWhat, {bare->times.frame, bare->memory});
    Bench::report(QStringLiteral("program start until its main thread is idle"), {program->times.idle, program->memory},
                  floorWhat, {bare->times.idle, bare->memory});
    Bench::report(QStringLiteral("program exit from a close request"), {program->times.exit, program->memory},
                  floorWhat, {bare->times.exit, bare->memory});
}

const Bench::Registrar startup(QStringLiteral("startup"), benchStartup);

} // namespace
