#include "Bench.h"

#include <QFileInfo>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

extern char **environ;

namespace Bench {

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

double Times::median() const
{
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
}

double Times::min() const
{
    return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end());
}

double Times::max() const
{
    return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

int waitExit(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Its output goes nowhere: only its time and memory count.
pid_t spawn(const QStringList &command, const QStringList &environment)
{
    std::vector<QByteArray> args;
    std::vector<QByteArray> env;
    for (const QString &arg : command)
        args.push_back(QFile::encodeName(arg));
    for (char **e = environ; *e; ++e) {
        const QByteArray setting(*e);
        const QByteArray name = setting.left(setting.indexOf('=') + 1);
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const QString &given) { return given.toLocal8Bit().startsWith(name); }))
            env.push_back(setting);
    }
    for (const QString &setting : environment)
        env.push_back(setting.toLocal8Bit());
    std::vector<char *> argv;
    std::vector<char *> envp;
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    for (QByteArray &setting : env)
        envp.push_back(setting.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

Times timeRuns(int repeats, const std::function<void()> &work)
{
    Times times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

namespace {

QByteArray readProc(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 statusKiB(const QByteArray &status, const QByteArray &field)
{
    const qsizetype at = status.indexOf("\n" + field + ":");
    if (at < 0)
        return 0;
    return status.mid(at + field.size() + 2).trimmed().split(' ').value(0).toLongLong();
}

// The resident and anonymous memory of `root` and all below it, now.
Memory treeMemory(pid_t root)
{
    std::map<pid_t, pid_t> parents;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = name.toInt(&number);
        if (!number)
            continue;
        const QByteArray stat = readProc(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(')');
        if (close > 0)
            parents[pid] = stat.mid(close + 2).split(' ').value(1).toInt();
    }
    Memory memory;
    for (const auto &[pid, parent] : parents) {
        pid_t up = pid;
        while (up > 1 && up != root)
            up = parents.count(up) ? parents[up] : 0;
        if (up != root)
            continue;
        const QByteArray status = readProc(QStringLiteral("/proc/%1/status").arg(pid));
        memory.rssMiB += statusKiB(status, "VmRSS") / 1024.0;
        memory.anonMiB += statusKiB(status, "RssAnon") / 1024.0;
    }
    return memory;
}

} // namespace

Memory peakMemory(const std::atomic<pid_t> &root, const std::function<void()> &work)
{
    std::atomic<bool> done{false};
    Memory peak;
    std::thread sampler([&] {
        while (!done) {
            const pid_t pid = root.load();
            if (pid >= 0) {
                const Memory now = treeMemory(pid == 0 ? ::getpid() : pid);
                peak.rssMiB = std::max(peak.rssMiB, now.rssMiB);
                peak.anonMiB = std::max(peak.anonMiB, now.anonMiB);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    work();
    done = true;
    sampler.join();
    return peak;
}

Memory peakMemoryHere(const std::function<void()> &work)
{
    const std::atomic<pid_t> here{0};
    return peakMemory(here, work);
}

Measured measure(int repeats, const std::function<void()> &work)
{
    Measured measured;
    measured.times = timeRuns(repeats, work);
    measured.memory = peakMemoryHere(work);
    return measured;
}

void report(const QString &what, const Measured &work, const QString &floorWhat, const Measured &floor)
{
    const auto line = [](const Measured &m) {
        return QStringLiteral("median %1 ms (min %2, max %3, n %4); RSS peak %5 MiB, anon peak %6 MiB")
            .arg(m.times.median(), 0, 'f', 2)
            .arg(m.times.min(), 0, 'f', 2)
            .arg(m.times.max(), 0, 'f', 2)
            .arg(m.times.ms.size())
            .arg(m.memory.rssMiB, 0, 'f', 1)
            .arg(m.memory.anonMiB, 0, 'f', 1);
    };
    const double floorMedian = floor.times.median();
    QTextStream out(stdout);
    out << what << "\n  work:  " << line(work) << "\n  floor: " << line(floor) << "  [" << floorWhat << "]\n  ratio "
        << QString::number(floorMedian > 0 ? work.times.median() / floorMedian : 0.0, 'f', 2) << "x (medians), "
        << QString::number(floor.times.min() > 0 ? work.times.min() / floor.times.min() : 0.0, 'f', 2)
        << "x (minima)\n";
    out.flush();
}

} // namespace Bench

// zno-bench [name-filter]: runs every registered benchmark whose name holds
// the filter.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Bench::Entry &entry : Bench::registry()) {
        if (filter.isEmpty() || entry.name.contains(filter))
            entry.run();
    }
    return 0;
}
