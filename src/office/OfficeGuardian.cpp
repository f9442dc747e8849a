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

namespace {

// Given the leftovers as its arguments. The group gets a second to end on
// SIGTERM before SIGKILL, and the leftovers go only once nothing of it is
// left to write them again.
const char *const GuardScript = R"(group=
while read -r line; do
  case $line in
    q) exit 0 ;;
    '' | *[!0-9]*) ;;
    *) group=$line ;;
  esac
done
if [ -n "$group" ]; then
  kill -s TERM -- "-$group" 2>/dev/null
  tries=0
  while [ $tries -lt 10 ] && kill -s 0 -- "-$group" 2>/dev/null; do sleep 0.1; tries=$((tries + 1)); done
  kill -s KILL -- "-$group" 2>/dev/null
  tries=0
  while [ $tries -lt 30 ] && kill -s 0 -- "-$group" 2>/dev/null; do sleep 0.1; tries=$((tries + 1)); done
fi
rm -rf -- "$@"
)";

} // namespace

bool OfficeGuardian::start(const QStringList &leftovers)
{
    release();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    QList<QByteArray> arguments{"/bin/sh", "-c", GuardScript, "zno-office-guard"};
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
        return false;
    }
    m_pid = pid;
    m_pipe = ends[1];
    return true;
}

bool OfficeGuardian::watchGroup(pid_t group)
{
    if (m_pipe < 0 || group <= 0)
        return false;
    // Shorter than the pipe's buffer, so written whole or not at all.
    const QByteArray line = QByteArray::number(group) + '\n';
    return ::write(m_pipe, line.constData(), size_t(line.size())) == line.size();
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
