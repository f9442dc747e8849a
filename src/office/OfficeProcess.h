#pragma once

#include "office/OfficeGuardian.h"
#include "office/OfficeWatchdog.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <atomic>
#include <chrono>
#include <functional>

#include <sys/types.h>

// A LibreOffice of our own, reached over UNO.
//
// Each start launches an office on a fresh temporary profile (no locking,
// macros off, no autosave or recovery) listening on a pipe name nobody can
// guess, so it never attaches to an office the student has open and nothing
// else attaches to ours. The office is a launcher whose children do the work,
// all in one process group led by the launcher: ending the group ends the
// office, politely when it is asked to quit, by signals when it hangs or
// dies, and through a guardian process when this program dies first, even in
// the middle of a start. An ended office leaves no process, no profile and no
// socket behind.
class OfficeProcess {
public:
    // `dropReferences` lets go of what the owner holds of the office's
    // objects (its documents). It runs whenever the office is ended, before
    // the connection goes.
    explicit OfficeProcess(std::function<void()> dropReferences = {});
    ~OfficeProcess();

    OfficeProcess(const OfficeProcess &) = delete;
    OfficeProcess &operator=(const OfficeProcess &) = delete;

    // Starts in `folder` from now on, a profile kept between starts (in the
    // user's cache folder) instead of a fresh one each time: a fresh profile
    // makes the office start twice. Only one office at a time uses it; a
    // second gets a fresh profile. It is made again when it looks broken or
    // the office did not end by itself.
    void keepProfileIn(QString folder) { m_keptProfile = std::move(folder); }

    // Launches `program` (soffice) and connects to it within `bound`.
    bool start(const QString &program, std::chrono::milliseconds bound);
    bool running() const { return m_running; }
    // Where documents are loaded; empty unless running.
    const css::uno::Reference<css::frame::XDesktop2> &desktop() const { return m_desktop; }

    // Runs one step of talking to the office within `bound`. A hung office
    // is killed by the watchdog; a dead one makes this and every later step
    // false.
    template<typename Work>
    bool guarded(std::chrono::milliseconds bound, Work &&work) noexcept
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
        if (fired || !launcherRunning() || (disposed && !officeAnswers())) {
            abandon(std::chrono::milliseconds(0));
            return false;
        }
        return ok;
    }

    // Lets the owner close its documents, asks the office to end, both
    // within `callBound`, and gives it `quitBound` to go before it is ended.
    // False only when it was not running.
    bool quit(std::chrono::milliseconds callBound, std::chrono::milliseconds quitBound,
              const std::function<void()> &closeDocuments);

    // Drops the connection and ends the process and its profile, whatever
    // state they are in.
    void abandon(std::chrono::milliseconds politeWait) noexcept;

    // The steps of a start, each shown to the hook as it is passed: this
    // program may die after any of them and leave nothing behind.
    enum class StartStep {
        ProfileMade,
        // The launcher waits at its gate, its group not yet known to the guardian.
        OfficeSpawned,
        GuardianToldOfOffice,
        // Past the gate: the office starts up.
        OfficeReleased,
    };
    void setStartStepHook(std::function<void(StartStep)> hook) { m_startStepHook = std::move(hook); }
    // The office's process group, 0 when there is none.
    pid_t group() const { return m_group.load(); }
    // Empty unless there is one.
    const QString &profileFolder() const { return m_profileFolder; }
    const QString &pipeName() const { return m_pipe; }

private:
    bool officeAnswers() noexcept;

    void passed(StartStep step) const
    {
        if (m_startStepHook)
            m_startStepHook(step);
    }
    bool makeProfile(const QString &folder);
    bool claimKeptProfile();
    bool prepareKeptProfile(const QString &folder);
    bool launch(const QString &program, const QStringList &arguments, const QByteArray &tempFolder);
    void openGate();
    // Safe from the watchdog thread.
    void signalGroup(int signal) const;
    bool launcherRunning();
    bool waitGone(std::chrono::milliseconds bound);
    bool endGroup(std::chrono::milliseconds politeWait);

    std::function<void()> m_dropReferences;
    std::function<void(StartStep)> m_startStepHook;
    pid_t m_pid = 0;
    std::atomic<pid_t> m_group{0};
    bool m_reaped = false;
    OfficeGuardian m_guardian;
    OfficeWatchdog m_watchdog;
    // Where the launcher waits until the guardian knows its group.
    int m_gate = -1;
    QString m_profileFolder;
    QString m_keptProfile;
    std::unique_ptr<QLockFile> m_keptProfileLock;
    // The profile in use is the kept one; it stays after a polite quit.
    bool m_profileKept = false;
    bool m_endedPolitely = false;
    QString m_pipe;
    css::uno::Reference<css::bridge::XBridge> m_bridge;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
    bool m_running = false;
};
