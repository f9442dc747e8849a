#pragma once

#include <QStringList>

#include <sys/types.h>

// Ends the office when this program ends without ending it (a crash, a kill,
// an exit that skips destructors). A small shell, in a process group of its
// own so that a Ctrl+C meant for us does not end it first, waits on a pipe
// only we hold open: "q" from us means all is done; the end of the pipe
// without it means we are gone, and it ends the office group and removes the
// profile and sockets.
class OfficeGuardian {
public:
    OfficeGuardian() = default;
    ~OfficeGuardian() { release(); }

    OfficeGuardian(const OfficeGuardian &) = delete;
    OfficeGuardian &operator=(const OfficeGuardian &) = delete;

    void watch(pid_t group, const QStringList &leftovers);

    // The office has been ended by us: the guardian may go.
    void release();

private:
    pid_t m_pid = 0;
    int m_pipe = -1;
};
