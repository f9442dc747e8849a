#include "office/OfficeProcess.h"

#include "office/SpawnInOwnGroup.h"
#include "office/UnoValues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <mutex>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;
using Uno::fileUrl;
using Uno::ou;
using Uno::qs;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A process-wide local UNO runtime, made once and never torn down: UNO's own
// statics outlive anything we could release at exit. It reads the type and
// service registries of the office the program was built against.
Reference<css::uno::XComponentContext> localContext()
{
    static std::mutex mutex;
    static Reference<css::uno::XComponentContext> *context = nullptr;
    std::lock_guard lock(mutex);
    if (!context) {
        const QString ini = QStringLiteral(ZNO_OFFICE_PROGRAM_DIR "/fundamentalrc");
        if (!QFileInfo::exists(ini))
            return {};
        // The runtime finds its registries through this variable; without
        // it, it would look beside our own program and know too few types.
        qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" + QFile::encodeName(ini));
        Reference<css::uno::XComponentContext> made = cppu::defaultBootstrap_InitialComponentContext();
        context = new Reference<css::uno::XComponentContext>(made);
    }
    return *context;
}

// Writing to the pipe of an office that has just died must give an error,
// not end the program; an application that set its own handler keeps it.
void ignoreBrokenPipes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            ::signal(SIGPIPE, SIG_IGN);
    });
}

// The office shows nothing of its own and keeps nothing between runs.
const char *const ProfileSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseLocking" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="UserAutoSave" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/RecoveryInfo"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

QString unguessableName(const QString &prefix, int words)
{
    QString name = prefix;
    for (int i = 0; i < words; ++i)
        name += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
    return name;
}

// A window system the office can put windows on (the print dialog is ours,
// but SetWordVisible needs one). The offscreen platform of tests has none.
bool displayAvailable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        platform = QGuiApplication::platformName();
    return !platform.startsWith(QStringLiteral("offscreen")) && !platform.startsWith(QStringLiteral("minimal"));
}

// An office that is killed leaves its listening sockets in the system's
// temporary folder: the pipe we connect through, and the one by which it
// tells a second start on the same profile to hand over (named after a hash
// of the profile's URL).
QStringList officeSockets(const QString &pipe, const QString &profileUrl)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char *>(profileUrl.utf16()), profileUrl.size() * 2), QCryptographicHash::Md5);
    QString handOver = QStringLiteral("SingleOfficeIPC_");
    for (char byte : digest)
        handOver += QString::number(uchar(byte), 16);
    QStringList paths;
    for (const QString &folder : {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        for (const QString &name : {pipe, handOver})
            paths.append(QStringLiteral("%1/OSL_PIPE_%2_%3").arg(folder).arg(::getuid()).arg(name));
    }
    return paths;
}

void removeSockets(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (::lstat(name.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
            ::unlink(name.constData());
    }
}

} // namespace

OfficeProcess::OfficeProcess(std::function<void()> dropReferences)
    : m_dropReferences(std::move(dropReferences)), m_watchdog([this] { signalGroup(SIGKILL); })
{
}

OfficeProcess::~OfficeProcess()
{
    abandon(milliseconds(0));
}

bool OfficeProcess::start(const QString &program, milliseconds bound)
{
    const QFileInfo programFile(program);
    if (!programFile.isFile() || !programFile.isExecutable())
        return false;
    Reference<css::uno::XComponentContext> local;
    try {
        local = localContext();
    } catch (...) {
    }
    if (!local.is())
        return false;
    ignoreBrokenPipes();

    // All the office may leave behind is named to the guardian before any of
    // it exists: from here on, however this program dies, nothing is left.
    m_profileKept = claimKeptProfile();
    m_endedPolitely = false;
    const QString profile = m_profileKept ? m_keptProfile
                                          : QDir::tempPath() + unguessableName(QStringLiteral("/zno-office-"), 2);
    m_pipe = unguessableName(QStringLiteral("zno-"), 4);
    const QString &pipe = m_pipe;
    // A kept profile outlives this program; only its sockets go with it.
    const QStringList leftBehind = (m_profileKept ? QStringList{} : QStringList{profile})
                                   + officeSockets(pipe, qs(fileUrl(profile)));
    if (!m_guardian.start(leftBehind)) {
        m_pipe.clear();
        m_keptProfileLock.reset();
        return false;
    }
    if (m_profileKept ? !prepareKeptProfile(profile) : !makeProfile(profile)) {
        abandon(milliseconds(0));
        return false;
    }
    passed(StartStep::ProfileMade);
    const QStringList arguments{
        displayAvailable() ? QStringLiteral("--invisible") : QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe),
        QStringLiteral("-env:UserInstallation=") + qs(fileUrl(profile)),
    };
    if (!launch(program, arguments, QFile::encodeName(profile + QStringLiteral("/tmp")))) {
        abandon(milliseconds(0));
        return false;
    }
    passed(StartStep::OfficeSpawned);
    if (!m_guardian.watchGroup(m_group.load())) {
        abandon(milliseconds(0));
        return false;
    }
    passed(StartStep::GuardianToldOfOffice);
    openGate();
    passed(StartStep::OfficeReleased);

    bool connected = false;
    m_watchdog.arm(bound);
    try {
        Reference<css::connection::XConnector> connector = css::connection::Connector::create(local);
        Reference<css::connection::XConnection> connection;
        while (!connection.is() && launcherRunning()) {
            try {
                connection = connector->connect(ou(QStringLiteral("pipe,name=") + pipe));
            } catch (const css::connection::NoConnectException &) {
                std::this_thread::sleep_for(milliseconds(25));
            }
        }
        if (connection.is()) {
            m_bridge = css::bridge::BridgeFactory::create(local)->createBridge(OUString(), OUString("urp"), connection,
                                                                               nullptr);
            Reference<css::uno::XComponentContext> remote(
                m_bridge->getInstance(OUString("StarOffice.ComponentContext")), UNO_QUERY_THROW);
            m_desktop = css::frame::Desktop::create(remote);
            connected = m_desktop.is();
        }
    } catch (...) {
    }
    const bool fired = m_watchdog.disarm();
    if (!connected || fired || !launcherRunning()) {
        abandon(milliseconds(0));
        return false;
    }
    m_running = true;
    return true;
}

bool OfficeProcess::quit(milliseconds callBound, milliseconds quitBound, const std::function<void()> &closeDocuments)
{
    if (!m_running)
        return false;
    // The connection drops as the office ends, so an error from terminate()
    // says nothing: what counts is that the process goes, politely or not.
    const bool wasAlive = launcherRunning();
    m_watchdog.arm(callBound);
    try {
        if (closeDocuments)
            closeDocuments();
        m_desktop->terminate();
    } catch (...) {
    }
    const bool fired = m_watchdog.disarm();
    m_endedPolitely = wasAlive && !fired;
    abandon(fired ? milliseconds(0) : quitBound);
    return true;
}

void OfficeProcess::abandon(milliseconds politeWait) noexcept
{
    m_running = false;
    if (m_dropReferences)
        m_dropReferences();
    m_desktop.clear();
    try {
        Reference<css::lang::XComponent> bridge(m_bridge, UNO_QUERY);
        if (bridge.is())
            bridge->dispose();
    } catch (...) {
    }
    m_bridge.clear();
    // A launcher still at its gate ends as soon as the gate closes.
    if (m_gate >= 0) {
        ::close(m_gate);
        m_gate = -1;
    }
    const bool gone = endGroup(politeWait);
    if (gone && !m_profileFolder.isEmpty())
        removeSockets(officeSockets(m_pipe, qs(fileUrl(m_profileFolder))));
    // A kept profile stays only after an office that ended by itself: one
    // that hung or died may have left it half-written.
    const bool keep = m_profileKept && m_endedPolitely && gone;
    if (!m_profileFolder.isEmpty() && !keep)
        QDir(m_profileFolder).removeRecursively();
    m_profileFolder.clear();
    m_profileKept = false;
    m_endedPolitely = false;
    m_keptProfileLock.reset();
    m_guardian.release();
}

// A document closed behind our back also throws DisposedException; only a
// lost connection means the office is gone.
bool OfficeProcess::officeAnswers() noexcept
{
    m_watchdog.arm(milliseconds(2000));
    bool answers = false;
    try {
        m_desktop->getCurrentFrame();
        answers = true;
    } catch (...) {
    }
    return !m_watchdog.disarm() && answers;
}

// The folder is made only if nothing is there yet, so that what is removed
// with it is ours alone.
bool OfficeProcess::makeProfile(const QString &folder)
{
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        return false;
    m_profileFolder = folder;
    if (!QDir(folder).mkpath(QStringLiteral("user")) || !QDir(folder).mkpath(QStringLiteral("tmp")))
        return false;
    QFile file(folder + QStringLiteral("/user/registrymodifications.xcu"));
    const QByteArray settings(ProfileSettings);
    return file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size();
}

bool OfficeProcess::claimKeptProfile()
{
    if (m_keptProfile.isEmpty() || !QDir().mkpath(QFileInfo(m_keptProfile).absolutePath()))
        return false;
    // A lock left by a program that died is taken over.
    auto lock = std::make_unique<QLockFile>(m_keptProfile + QStringLiteral(".lock"));
    if (!lock->tryLock(0))
        return false;
    m_keptProfileLock = std::move(lock);
    return true;
}

// Reuses the kept profile: our settings are put back into the office's own
// settings file, which it writes anew and where it leaves out what equals
// its defaults. A profile without that file, or not a folder of its own, is
// made again.
bool OfficeProcess::prepareKeptProfile(const QString &folder)
{
    const QFileInfo info(folder);
    QFile settings(folder + QStringLiteral("/user/registrymodifications.xcu"));
    QByteArray held;
    if (info.isDir() && !info.isSymLink() && settings.open(QIODevice::ReadOnly))
        held = settings.readAll();
    settings.close();
    const qsizetype end = held.lastIndexOf("</oor:items>");
    if (end < 0) {
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            QFile::remove(folder);
        else if (info.exists())
            QDir(folder).removeRecursively();
        return makeProfile(folder);
    }
    QByteArray missing;
    for (const QByteArray &line : QByteArray(ProfileSettings).split('\n')) {
        if (line.startsWith("<item") && !held.contains(line))
            missing += line + '\n';
    }
    m_profileFolder = folder;
    if (!missing.isEmpty()) {
        held.insert(end, missing);
        QSaveFile rewrite(settings.fileName());
        if (!rewrite.open(QIODevice::WriteOnly) || rewrite.write(held) != held.size() || !rewrite.commit())
            return false;
    }
    return QDir(folder).mkpath(QStringLiteral("tmp"));
}

// The launcher is a shell that waits at a gate (a pipe only we can write to)
// before it becomes the office: should this program die before the guardian
// knows the group, the system closes the gate and the shell ends without
// starting anything. It keeps its process and group as it becomes the office.
bool OfficeProcess::launch(const QString &program, const QStringList &arguments, const QByteArray &tempFolder)
{
    int gate[2];
    if (::pipe2(gate, O_CLOEXEC) != 0)
        return false;
    QList<QByteArray> encoded{"/bin/sh", "-c", R"(read -r gate <&3 && [ "$gate" = open ] && exec "$@" 3<&-)",
                              "zno-office-gate", QFile::encodeName(program)};
    for (const QString &argument : arguments)
        encoded.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, gate[0], 3);

    // The office's own temporary files go into its profile and vanish with
    // it, even when the office has to be killed.
    QList<QByteArray> environment{"TMPDIR=" + tempFolder};
    for (char **variable = environ; *variable; ++variable) {
        if (qstrncmp(*variable, "TMPDIR=", 7) != 0)
            environment.append(*variable);
    }
    std::vector<char *> envp;
    for (QByteArray &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int error = spawnInOwnGroup(&pid, argv.data(), &files, envp.data());
    posix_spawn_file_actions_destroy(&files);
    ::close(gate[0]);
    if (error != 0) {
        ::close(gate[1]);
        return false;
    }
    m_gate = gate[1];
    m_pid = pid;
    m_group.store(pid);
    m_reaped = false;
    return true;
}

void OfficeProcess::openGate()
{
    [[maybe_unused]] const ssize_t written = ::write(m_gate, "open\n", 5);
    ::close(m_gate);
    m_gate = -1;
}

void OfficeProcess::signalGroup(int signal) const
{
    const pid_t group = m_group.load();
    if (group > 0)
        ::kill(-group, signal);
}

bool OfficeProcess::launcherRunning()
{
    if (m_pid <= 0 || m_reaped)
        return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_reaped = true;
    return !m_reaped;
}

// Waits until the launcher has ended and nothing of the group is left.
bool OfficeProcess::waitGone(milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    for (;;) {
        launcherRunning();
        if (m_reaped && ::kill(-m_group.load(), 0) != 0)
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(15));
    }
}

// Ends whatever is left of the group: a polite wait when it was asked to
// quit, then SIGTERM, then SIGKILL. A process that survives SIGKILL cannot be
// waited for without freezing the program, so it is left to the system. True
// when nothing of it is left.
bool OfficeProcess::endGroup(milliseconds politeWait)
{
    if (m_pid <= 0)
        return true;
    bool gone = politeWait.count() > 0 && waitGone(politeWait);
    if (!gone) {
        signalGroup(SIGTERM);
        gone = waitGone(milliseconds(2000));
    }
    if (!gone) {
        signalGroup(SIGKILL);
        gone = waitGone(milliseconds(3000));
    }
    m_group.store(0);
    m_pid = 0;
    return gone;
}
