#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

// A benchmark measures its work and the floor that bounds it from below, in
// the same run, and reports their ratio; absolute times differ per machine.
namespace Bench {

struct Entry {
    QString name;
    std::function<void()> run;
};

std::vector<Entry> &registry();

struct Registrar {
    Registrar(const QString &name, std::function<void()> run) { registry().push_back({name, std::move(run)}); }
};

// Wall times of repeated runs, in milliseconds.
struct Times {
    std::vector<double> ms;
    double median() const;
    double min() const;
    double max() const;
};

Times timeRuns(int repeats, const std::function<void()> &work);

// Peaks over a process and every process below it, summed: the resident set
// and its anonymous part (the heaps, stacks and other private memory).
struct Memory {
    double rssMiB = 0;
    double anonMiB = 0;
};

// Samples the tree under `root` while `work` runs once; 0 as the root means
// this process. A root of -1 is not sampled until the work names one.
Memory peakMemory(const std::atomic<pid_t> &root, const std::function<void()> &work);
Memory peakMemoryHere(const std::function<void()> &work);

struct Measured {
    Times times;
    Memory memory;
};

// `repeats` timed runs, then one more while its memory is sampled, so that
// the sampling does not slow the timed ones.
Measured measure(int repeats, const std::function<void()> &work);

// Another program, with these settings added to this one's environment;
// -1 when it cannot be started.
pid_t spawn(const QStringList &command, const QStringList &environment);
// Its exit code once it has ended; -1 for a signal.
int waitExit(pid_t pid);

void report(const QString &what, const Measured &work, const QString &floorWhat, const Measured &floor);

// Writes a fixture file, making its folder; a benchmark cannot go on without it.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace Bench
