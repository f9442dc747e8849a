#pragma once

#include <QStringList>

#include <sys/types.h>

// Ends the office when this program ends without ending it (a crash, a kill,
// an exit that skips destructors), in the first milliseconds of a start as
// much as later. A small shell, in a process group of its own so that a
// Ctrl+C meant for us does not end it first, is started before anything of
// the office exists and is told then what the office may leave behind. It
// waits on a pipe only we hold open, which the system closes however we end:
// a number on it names the office's group once there is one, "q" means all
// is done; the end of the pipe without "q" means we are gone, and it ends the
// group it was told of and removes the leftovers.
class OfficeGuardian {
public:
    OfficeGuardian() = default;
    ~OfficeGuardian() { release(); }

    OfficeGuardian(const OfficeGuardian &) = delete;
    OfficeGuardian &operator=(const OfficeGuardian &) = delete;

    // False when no guardian could be started.
    bool start(const QStringList &leftovers);

    // The office now runs in `group`. False when the guardian cannot be told,
    // and then it must not be let run.
    bool watchGroup(pid_t group);

    // The office has been ended by us: the guardian may go.
    void release();

private:
    pid_t m_pid = 0;
    int m_pipe = -1;
};
