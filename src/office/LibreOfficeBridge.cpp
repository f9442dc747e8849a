#include "office/LibreOfficeBridge.h"

#include "office/OfficeGuardian.h"
#include "office/OfficeWatchdog.h"
#include "office/SpawnInOwnGroup.h"
#include "office/UnoValues.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/ustring.hxx>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;
using Uno::fileUrl;
using Uno::ou;
using Uno::properties;
using Uno::property;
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

bool seedProfile(const QString &folder)
{
    if (!QDir(folder).mkpath(QStringLiteral("user")) || !QDir(folder).mkpath(QStringLiteral("tmp")))
        return false;
    QFile file(folder + QStringLiteral("/user/registrymodifications.xcu"));
    const QByteArray settings(ProfileSettings);
    return file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size();
}

QString unguessablePipeName()
{
    QString name = QStringLiteral("zno-");
    for (int i = 0; i < 4; ++i)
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

// The launched office: a launcher script whose children do the work, all in
// one process group led by the launcher.
class OfficeProcess {
public:
    bool launch(const QString &program, const QStringList &arguments, const QByteArray &tempFolder)
    {
        QList<QByteArray> encoded{QFile::encodeName(program)};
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

        // The office's own temporary files go into its profile and vanish
        // with it, even when the office has to be killed.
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
        if (error != 0)
            return false;
        m_pid = pid;
        m_group.store(pid);
        m_reaped = false;
        return true;
    }

    pid_t group() const { return m_group.load(); }

    // Safe from the watchdog thread.
    void signalGroup(int signal) const
    {
        const pid_t group = m_group.load();
        if (group > 0)
            ::kill(-group, signal);
    }

    bool launcherRunning()
    {
        if (m_pid <= 0 || m_reaped)
            return false;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_reaped = true;
        return !m_reaped;
    }

    // Waits until the launcher has ended and nothing of the group is left.
    bool waitGone(milliseconds bound)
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

    // Ends whatever is left: a polite wait when it was asked to quit, then
    // SIGTERM, then SIGKILL. A process that survives SIGKILL cannot be waited
    // for without freezing the program, so it is left to the system. True
    // when nothing of it is left.
    bool end(milliseconds politeWait)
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

private:
    pid_t m_pid = 0;
    std::atomic<pid_t> m_group{0};
    bool m_reaped = false;
};

// An office that is killed leaves its listening sockets in the system's
// temporary folder: the pipe we connect through, and the one by which it
// tells a second start on the same profile to hand over (named after a hash
// of the profile's URL).
QStringList officeSockets(const QString &pipe, const QString &profileUrl)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char *>(profileUrl.utf16()), profileUrl.size() * 2),
        QCryptographicHash::Md5);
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

// Whether a range lies in the body text, directly or in a table of it (at
// any depth). Headers, footers, frames and notes are texts of their own.
// The body refuses to compare a range outside it, table cells included, so a
// cell counts by where its table is anchored.
bool inBody(Reference<css::text::XTextRange> range, const Reference<css::text::XText> &body)
{
    Reference<css::text::XTextRangeCompare> compare(body, UNO_QUERY_THROW);
    for (int depth = 0; depth < 16 && range.is(); ++depth) {
        try {
            compare->compareRegionStarts(range, range);
            return true;
        } catch (const css::lang::IllegalArgumentException &) {
        }
        Reference<css::beans::XPropertySet> properties(range, UNO_QUERY);
        Reference<css::text::XTextTable> table;
        try {
            if (!properties.is() || !(properties->getPropertyValue(OUString("TextTable")) >>= table))
                return false;
        } catch (const css::beans::UnknownPropertyException &) {
            return false;
        }
        if (!table.is())
            return false;
        range = Reference<css::text::XTextContent>(table, UNO_QUERY_THROW)->getAnchor();
    }
    return false;
}

// An open document and the objects every operation on it needs, fetched once:
// each is a round trip to the office.
class LoadedDocument {
public:
    LoadedDocument(Reference<css::lang::XComponent> model, QString path)
        : m_model(std::move(model)), m_path(std::move(path))
    {
    }

    const Reference<css::lang::XComponent> &model() const { return m_model; }
    const QString &path() const { return m_path; }

    // The selection was put at the start of the body and nothing replaced
    // since. Not on loading: a document may come with a cursor position.
    bool selectionAtStart = false;

    const Reference<css::text::XText> &body()
    {
        if (!m_body.is()) {
            m_body = Reference<css::text::XTextDocument>(m_model, UNO_QUERY_THROW)->getText();
            if (!m_body.is())
                throw css::uno::RuntimeException();
        }
        return m_body;
    }

    const Reference<css::text::XTextViewCursor> &viewCursor()
    {
        if (!m_cursor.is()) {
            Reference<css::frame::XModel> document(m_model, UNO_QUERY_THROW);
            Reference<css::text::XTextViewCursorSupplier> supplier(document->getCurrentController(), UNO_QUERY_THROW);
            m_cursor = supplier->getViewCursor();
            if (!m_cursor.is())
                throw css::uno::RuntimeException();
        }
        return m_cursor;
    }

    // The first occurrence of `search` after `from` (from the start of the
    // body when `from` is empty), if it lies in the body text. Searching runs
    // on into headers, footers and frames after the body; a hit there is no
    // hit for us. From the start, findFirst is used: findNext from the start
    // of a body that opens with a table misses that table.
    Reference<css::text::XTextRange> findInBody(const Reference<css::text::XTextRange> &from, const QString &search)
    {
        if (!m_descriptor.is()) {
            m_searchable.set(m_model, UNO_QUERY_THROW);
            m_descriptor = m_searchable->createSearchDescriptor();
            Reference<css::beans::XPropertySet> options(m_descriptor, UNO_QUERY_THROW);
            options->setPropertyValue(OUString("SearchCaseSensitive"), Any(true));
            options->setPropertyValue(OUString("SearchRegularExpression"), Any(false));
            options->setPropertyValue(OUString("SearchWords"), Any(false));
            options->setPropertyValue(OUString("SearchSimilarity"), Any(false));
            options->setPropertyValue(OUString("SearchBackwards"), Any(false));
        }
        m_descriptor->setSearchString(ou(search));
        Reference<css::text::XTextRange> found(
            from.is() ? m_searchable->findNext(from, m_descriptor) : m_searchable->findFirst(m_descriptor), UNO_QUERY);
        if (!found.is() || !inBody(found, body()))
            return {};
        return found;
    }

private:
    Reference<css::lang::XComponent> m_model;
    QString m_path;
    Reference<css::text::XText> m_body;
    Reference<css::text::XTextViewCursor> m_cursor;
    Reference<css::util::XSearchable> m_searchable;
    Reference<css::util::XSearchDescriptor> m_descriptor;
};

} // namespace

class LibreOfficeBridge::Impl {
public:
    Impl(QString program, OfficeTimeBounds bounds)
        : m_program(std::move(program)), m_bounds(bounds), m_watchdog([this] { m_process.signalGroup(SIGKILL); })
    {
    }

    ~Impl() { abandon(milliseconds(0)); }

    // Runs one step of talking to the office within `bound`. A hung office
    // is killed by the watchdog; a dead one makes this and every later step
    // false.
    template<typename Work>
    bool guarded(milliseconds bound, Work &&work) noexcept
    {
        if (!m_running)
            return false;
        bool ok = false;
        bool disposed = false;
        m_watchdog.arm(bound);
        try {
            ok = work();
        } catch (const css::lang::DisposedException &) {
            disposed = true;
        } catch (...) {
        }
        const bool fired = m_watchdog.disarm();
        if (fired || !m_process.launcherRunning() || (disposed && !officeAnswers())) {
            abandon(milliseconds(0));
            return false;
        }
        return ok;
    }

    // A document closed behind our back also throws DisposedException; only
    // a lost connection means the office is gone.
    bool officeAnswers() noexcept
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

    bool start();
    bool quit();
    bool print();

    LoadedDocument *active() { return m_documents.empty() ? nullptr : &m_documents.back(); }

    // Drops the connection and ends the process and its profile, whatever
    // state they are in.
    void abandon(milliseconds politeWait) noexcept
    {
        m_running = false;
        m_documents.clear();
        m_desktop.clear();
        try {
            Reference<css::lang::XComponent> bridge(m_bridge, UNO_QUERY);
            if (bridge.is())
                bridge->dispose();
        } catch (...) {
        }
        m_bridge.clear();
        if (m_process.end(politeWait) && m_profile)
            removeSockets(officeSockets(m_pipe, qs(fileUrl(m_profile->path()))));
        m_profile.reset();
        m_guardian.release();
    }

    QString m_program;
    OfficeTimeBounds m_bounds;
    OfficeProcess m_process;
    OfficeGuardian m_guardian;
    OfficeWatchdog m_watchdog;
    std::unique_ptr<QTemporaryDir> m_profile;
    QString m_pipe;
    Reference<css::bridge::XBridge> m_bridge;
    Reference<css::frame::XDesktop2> m_desktop;
    std::vector<LoadedDocument> m_documents;
    bool m_running = false;
    bool m_visible = false;
};

bool LibreOfficeBridge::Impl::start()
{
    const QFileInfo program(m_program);
    if (!program.isFile() || !program.isExecutable())
        return false;
    Reference<css::uno::XComponentContext> local;
    try {
        local = localContext();
    } catch (...) {
    }
    if (!local.is())
        return false;
    ignoreBrokenPipes();

    m_profile = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zno-office-XXXXXX"));
    if (!m_profile->isValid() || !seedProfile(m_profile->path())) {
        m_profile.reset();
        return false;
    }
    m_pipe = unguessablePipeName();
    const QString &pipe = m_pipe;
    const QStringList arguments{
        displayAvailable() ? QStringLiteral("--invisible") : QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe),
        QStringLiteral("-env:UserInstallation=") + qs(fileUrl(m_profile->path())),
    };
    if (!m_process.launch(m_program, arguments, QFile::encodeName(m_profile->path() + QStringLiteral("/tmp")))) {
        m_profile.reset();
        return false;
    }
    m_guardian.watch(m_process.group(),
                     QStringList{m_profile->path()} + officeSockets(pipe, qs(fileUrl(m_profile->path()))));

    bool connected = false;
    m_watchdog.arm(m_bounds.start);
    try {
        Reference<css::connection::XConnector> connector = css::connection::Connector::create(local);
        Reference<css::connection::XConnection> connection;
        while (!connection.is() && m_process.launcherRunning()) {
            try {
                connection = connector->connect(ou(QStringLiteral("pipe,name=") + pipe));
            } catch (const css::connection::NoConnectException &) {
                std::this_thread::sleep_for(milliseconds(25));
            }
        }
        if (connection.is()) {
            m_bridge = css::bridge::BridgeFactory::create(local)->createBridge(
                OUString(), OUString("urp"), connection, nullptr);
            Reference<css::uno::XComponentContext> remote(
                m_bridge->getInstance(OUString("StarOffice.ComponentContext")), UNO_QUERY_THROW);
            m_desktop = css::frame::Desktop::create(remote);
            connected = m_desktop.is();
        }
    } catch (...) {
    }
    const bool fired = m_watchdog.disarm();
    if (!connected || fired || !m_process.launcherRunning()) {
        abandon(milliseconds(0));
        return false;
    }
    m_running = true;
    m_visible = false;
    return true;
}

bool LibreOfficeBridge::Impl::quit()
{
    if (!m_running)
        return false;
    // Unmodified documents close without asking; a modified one would make
    // terminate() wait for an answer to "Save changes?". The connection
    // drops as the office ends, so an error from terminate() says nothing:
    // what counts is that the process goes, politely or not.
    m_watchdog.arm(m_bounds.call);
    try {
        for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document) {
            try {
                Reference<css::util::XModifiable> modifiable(document->model(), UNO_QUERY);
                if (modifiable.is())
                    modifiable->setModified(false);
                Reference<css::util::XCloseable> closeable(document->model(), UNO_QUERY);
                if (closeable.is())
                    closeable->close(true);
            } catch (...) {
            }
        }
        m_documents.clear();
        m_desktop->terminate();
    } catch (...) {
    }
    const bool fired = m_watchdog.disarm();
    abandon(fired ? milliseconds(0) : m_bounds.quit);
    return true;
}

bool LibreOfficeBridge::Impl::print()
{
    LoadedDocument *document = active();
    if (!m_running || !document)
        return false;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;

    int pages = 0;
    guarded(m_bounds.call, [&] {
        const Reference<css::text::XTextViewCursor> &cursor = document->viewCursor();
        Reference<css::text::XTextRange> where = cursor->getStart();
        Reference<css::text::XPageCursor> pageCursor(cursor, UNO_QUERY_THROW);
        pageCursor->jumpToLastPage();
        pages = pageCursor->getPage();
        cursor->gotoRange(where, false);
        return true;
    });
    if (!m_running)
        return false;

    QPrinter printer;
    const QFileInfo file(document->path());
    printer.setDocName(file.completeBaseName());
    // With no printer installed the dialog can only write a PDF; propose it
    // beside the document instead of somewhere in the home folder.
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFileName(file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".pdf"));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                      | (pages > 0 ? QAbstractPrintDialog::PrintPageRange : QAbstractPrintDialog::PrintDialogOptions()));
    if (pages > 0)
        dialog.setMinMax(1, pages);
    if (dialog.exec() != QDialog::Accepted)
        return true;
    // The office may have gone while the dialog was open.
    document = active();
    if (!m_running || !document)
        return false;

    return guarded(m_bounds.print, [&] {
        Reference<css::view::XPrintable> printable(document->model(), UNO_QUERY_THROW);
        std::vector<css::beans::PropertyValue> options{
            property("Wait", Any(true)),
            property("CopyCount", Any(sal_Int16(std::max(1, printer.copyCount())))),
            property("Collate", Any(printer.collateCopies())),
        };
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
            options.push_back(property(
                "Pages", Any(ou(QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage())))));
        if (!printer.outputFileName().isEmpty()) {
            options.push_back(property("FileName", Any(fileUrl(printer.outputFileName()))));
        } else {
            const OUString name = ou(printer.printerName());
            printable->setPrinter(properties({property("Name", Any(name))}));
            // An unknown name is ignored without a word: check what it took.
            OUString chosen;
            for (const css::beans::PropertyValue &setting : printable->getPrinter()) {
                if (setting.Name == "Name")
                    setting.Value >>= chosen;
            }
            if (chosen != name)
                return false;
        }
        printable->print(Sequence<css::beans::PropertyValue>(options.data(), sal_Int32(options.size())));
        return true;
    });
}

QString LibreOfficeBridge::defaultOfficeProgram()
{
    return QStringLiteral(ZNO_OFFICE_PROGRAM_DIR "/soffice");
}

LibreOfficeBridge::LibreOfficeBridge(QString officeProgram, OfficeTimeBounds bounds)
    : d(std::make_unique<Impl>(std::move(officeProgram), bounds))
{
}

LibreOfficeBridge::~LibreOfficeBridge()
{
    if (d->m_running)
        d->quit();
}

bool LibreOfficeBridge::StartWord() noexcept
{
    try {
        if (d->m_running)
            d->quit();
        return d->start();
    } catch (...) {
        d->abandon(milliseconds(0));
        return false;
    }
}

bool LibreOfficeBridge::SetWordVisible(bool visible) noexcept
{
    return d->guarded(d->m_bounds.call, [&] {
        for (const LoadedDocument &document : d->m_documents) {
            Reference<css::frame::XModel> model(document.model(), UNO_QUERY_THROW);
            model->getCurrentController()->getFrame()->getContainerWindow()->setVisible(visible);
        }
        d->m_visible = visible;
        return true;
    });
}

bool LibreOfficeBridge::OpenDocument(const QString &path) noexcept
{
    return d->guarded(d->m_bounds.call, [&] {
        const QFileInfo file(path);
        if (!file.isFile())
            return false;
        const Sequence<css::beans::PropertyValue> arguments = properties({
            property("Hidden", Any(!d->m_visible)),
            property("MacroExecutionMode", Any(sal_Int16(0))),
            property("UpdateDocMode", Any(sal_Int16(0))),
        });
        Reference<css::lang::XComponent> model = d->m_desktop->loadComponentFromURL(
            fileUrl(file.absoluteFilePath()), OUString("_blank"), 0, arguments);
        if (!model.is())
            return false;
        // Only a text document has the body, selection and search we work on.
        if (!Reference<css::text::XTextDocument>(model, UNO_QUERY).is()) {
            Reference<css::util::XCloseable> closeable(model, UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
            return false;
        }
        d->m_documents.emplace_back(model, file.absoluteFilePath());
        return true;
    });
}

bool LibreOfficeBridge::MoveSelectionToStart() noexcept
{
    return d->guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        // Only a replacement moves the selection away from the start; moving
        // it there again when it is there would only cost a redraw.
        if (!document->selectionAtStart)
            document->viewCursor()->gotoRange(document->body()->getStart(), false);
        document->selectionAtStart = true;
        return true;
    });
}

bool LibreOfficeBridge::ReplaceFirst(const QString &search, const QString &replacement) noexcept
{
    return d->guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document || search.isEmpty())
            return false;
        const Reference<css::text::XTextViewCursor> &cursor = document->viewCursor();
        Reference<css::text::XTextRange> found =
            document->findInBody(document->selectionAtStart ? nullptr : cursor->getEnd(), search);
        if (!found.is())
            return false;
        // Setting the found range's text keeps its character formatting.
        found->setString(ou(replacement));
        cursor->gotoRange(found->getEnd(), false);
        document->selectionAtStart = false;
        return true;
    });
}

bool LibreOfficeBridge::AppendText(const QString &text) noexcept
{
    return d->guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        const Reference<css::text::XText> &body = document->body();
        QString normalised = text;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QStringList paragraphs = normalised.split(u'\n');
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                body->insertControlCharacter(body->getEnd(), css::text::ControlCharacter::PARAGRAPH_BREAK, false);
            if (!paragraphs.at(i).isEmpty())
                body->insertString(body->getEnd(), ou(paragraphs.at(i)), false);
        }
        return true;
    });
}

bool LibreOfficeBridge::SaveDocumentAs(const QString &path) noexcept
{
    return SaveDocumentWithFilter(path, QStringLiteral("Rich Text Format"));
}

bool LibreOfficeBridge::SaveDocumentWithFilter(const QString &path, const QString &filterName) noexcept
{
    return d->guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        // The office would make missing folders; the report folder must
        // already be there.
        if (!document || path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return false;
        // Stored to the new file only: the document (and the file it came
        // from) stays as it was.
        Reference<css::frame::XStorable> storable(document->model(), UNO_QUERY_THROW);
        storable->storeToURL(fileUrl(path), properties({property("FilterName", Any(ou(filterName))),
                                                         property("Overwrite", Any(true))}));
        return true;
    });
}

bool LibreOfficeBridge::CloseDocument() noexcept
{
    return d->guarded(d->m_bounds.call, [&] {
        if (d->m_documents.empty())
            return false;
        const Reference<css::lang::XComponent> model = d->m_documents.back().model();
        d->m_documents.pop_back();
        Reference<css::util::XModifiable> modifiable(model, UNO_QUERY);
        if (modifiable.is())
            modifiable->setModified(false);
        Reference<css::util::XCloseable> closeable(model, UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else
            model->dispose();
        return true;
    });
}

bool LibreOfficeBridge::QuitWord() noexcept
{
    try {
        return d->quit();
    } catch (...) {
        d->abandon(milliseconds(0));
        return false;
    }
}

bool LibreOfficeBridge::ShowPrintDialog() noexcept
{
    try {
        return d->print();
    } catch (...) {
        return false;
    }
}

std::optional<QStringList> LibreOfficeBridge::BodyParagraphs() noexcept
{
    QStringList paragraphs;
    const bool ok = d->guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        Reference<css::container::XEnumerationAccess> body(document->body(), UNO_QUERY_THROW);
        Reference<css::container::XEnumeration> elements = body->createEnumeration();
        while (elements->hasMoreElements()) {
            const Any element = elements->nextElement();
            Reference<css::text::XTextTable> table(element, UNO_QUERY);
            if (table.is()) {
                for (const OUString &cell : table->getCellNames()) {
                    Reference<css::text::XText> cellText(table->getCellByName(cell), UNO_QUERY_THROW);
                    paragraphs.append(qs(cellText->getString()));
                }
                continue;
            }
            Reference<css::text::XTextRange> paragraph(element, UNO_QUERY);
            if (paragraph.is())
                paragraphs.append(qs(paragraph->getString()));
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return paragraphs;
}

std::optional<bool> LibreOfficeBridge::IsBold(const QString &text) noexcept
{
    bool bold = false;
    const bool ok = d->guarded(d->m_bounds.call, [&] {
        LoadedDocument *document = d->active();
        if (!document)
            return false;
        Reference<css::text::XTextRange> found = document->findInBody(nullptr, text);
        if (!found.is())
            return false;
        float weight = 0;
        Reference<css::beans::XPropertySet>(found, UNO_QUERY_THROW)->getPropertyValue(OUString("CharWeight")) >>= weight;
        bold = weight >= css::awt::FontWeight::BOLD;
        return true;
    });
    if (!ok)
        return std::nullopt;
    return bold;
}
