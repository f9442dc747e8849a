#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <functional>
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

// Median wall time of `repeats` calls, in milliseconds.
inline double medianMs(int repeats, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A benchmark that measures whole processes starts this program again with
// a flag of its own; the child runs instead of the benchmarks.
using ChildMain = std::function<int(const QStringList &arguments)>;
std::vector<std::pair<QString, ChildMain>> &children();

struct Child {
    Child(const QString &flag, ChildMain run) { children().emplace_back(flag, std::move(run)); }
};

void report(const QString &what, double workMs, const QString &floorWhat, double floorMs);

} // namespace Bench
