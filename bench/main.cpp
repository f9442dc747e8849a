#include "Bench.h"

#include <QApplication>
#include <QTextStream>

namespace Bench {

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::pair<QString, ChildMain>> &children()
{
    static std::vector<std::pair<QString, ChildMain>> entries;
    return entries;
}

void report(const QString &what, double workMs, const QString &floorWhat, double floorMs)
{
    QTextStream out(stdout);
    out << what << ": " << QString::number(workMs, 'f', 2) << " ms; floor (" << floorWhat
        << "): " << QString::number(floorMs, 'f', 2) << " ms; ratio "
        << QString::number(floorMs > 0 ? workMs / floorMs : 0.0, 'f', 2) << "x\n";
    out.flush();
}

} // namespace Bench

// zno-bench [name-filter]: runs every registered benchmark whose name holds
// the filter.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const auto &[flag, child] : Bench::children()) {
        if (arguments.value(0) == flag)
            return child(arguments.mid(1));
    }
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Bench::Entry &entry : Bench::registry()) {
        if (filter.isEmpty() || entry.name.contains(filter))
            entry.run();
    }
    return 0;
}
