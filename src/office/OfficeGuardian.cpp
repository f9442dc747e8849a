#include "office/OfficeGuardian.h"

#include "office/SpawnInOwnGroup.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

void OfficeGuardian::watch(pid_t group, const QStringList &leftovers)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    QList<QByteArray> arguments{"/bin/sh", "-c",
                                "read -r answer; [ \"$answer\" = q ] && exit 0; "
                                "kill -s TERM -- \"-$1\" 2>/dev/null; sleep 1; kill -s KILL -- \"-$1\" 2>/dev/null; "
                                "shift; rm -rf -- \"$@\"",
                                "zno-office-guard", QByteArray::number(group)};
    for (const QString &path : leftovers)
        arguments.append(QFile::encodeName(path));
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, ends[0], 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = spawnInOwnGroup(&pid, argv.data(), &files, environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(ends[0]);
    if (error != 0) {
        ::close(ends[1]);
        return;
    }
    m_pid = pid;
    m_pipe = ends[1];
}

void OfficeGuardian::release()
{
    if (m_pipe >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(m_pipe, "q\n", 2);
        ::close(m_pipe);
        m_pipe = -1;
    }
    if (m_pid > 0) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(1000);
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_pid = 0;
    }
}
