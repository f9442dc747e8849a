// Loading a task list and starting the program, each against its floor.
#include "Bench.h"
#include "BenchMessages.h"
#include "FixturePack.h"

#include "gui/Program.h"
#include "gui/main/MainWindow.h"
#include "core/content/ContentFiles.h"
#include "core/exam/TestRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A 40-task control test list with its task files.
QStringList makeFortyTaskList(const QString &root)
{
    QByteArray list = "60\r\n40\r\n";
    QStringList files{root + QStringLiteral("/otbor/vopr9.txt")};
    for (int i = 1; i <= 40; ++i) {
        list += "9\\" + QByteArray::number(i) + ".txt\r\n";
        const QByteArray task =
            "t\r\n5\r\n9\\a_" + QByteArray::number(i) + ".jpg\r\n\xc0\r\n9\\a_" + QByteArray::number(i)
            + ".jpg\r\n\xcf\xee\xec\xe8\xeb\xea\xe0\r\n\xd2\xe5\xec\xe0\r\n\xc7\xe0\xe3\xee\xeb\xee\xe2\xee\xea\r\n";
        const QString path = root + QStringLiteral("/sourcer/9/%1.txt").arg(i);
        writeFile(path, task);
        files.append(path);
    }
    writeFile(files.constFirst(), list);
    return files;
}

void benchTaskList()
{
    QTemporaryDir dir;
    const QStringList files = makeFortyTaskList(dir.path());
    const ContentFiles content{ContentRoot(dir.path())};
    const double work = Bench::medianMs(200, [&] {
        TestRun run;
        if (!content.loadTaskList(9, run))
            qFatal("loading failed");
    });
    const double floor = Bench::medianMs(200, [&] {
        qint64 total = 0;
        for (const QString &path : files) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                total += file.readAll().size();
        }
        if (total == 0)
            qFatal("nothing read");
    });
    Bench::report(QStringLiteral("load a 40-task list into a TestRun"), work, QStringLiteral("read the same 41 files"),
                  floor);
}

// Started as its own process, as a student starts the program: the nine
// windows on the test pack until the main window is active.
int runProgramChild(const QString &contentFolder)
{
    Program::Options options;
    options.content = ContentRoot(contentFolder);
    options.messages = std::make_unique<FatalMessages>();
    Program program(std::move(options));
    program.start();
    while (program.activation().active() != &program.mainWindow())
        QCoreApplication::processEvents();
    return 0;
}

// The same process start with one bare window.
int runBareChild()
{
    QWidget window;
    window.resize(1018, 743);
    window.show();
    QCoreApplication::processEvents();
    return 0;
}

double medianProcessMs(int repeats, const QStringList &arguments)
{
    return Bench::medianMs(repeats, [&] {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            qFatal("the start-up child failed: %s", child.readAllStandardError().constData());
    });
}

void benchStartup()
{
    const FixturePack pack;
    const double work = medianProcessMs(15, {QStringLiteral("--child-program"), pack.path()});
    const double floor = medianProcessMs(15, {QStringLiteral("--child-bare")});
    Bench::report(QStringLiteral("program start until the main window is shown and active"), work,
                  QStringLiteral("a bare Qt window started the same way"), floor);
}

const Bench::Child programChild(QStringLiteral("--child-program"),
                                [](const QStringList &args) { return runProgramChild(args.value(0)); });
const Bench::Child bareChild(QStringLiteral("--child-bare"), [](const QStringList &) { return runBareChild(); });

const Bench::Registrar taskList(QStringLiteral("tasklist"), benchTaskList);
const Bench::Registrar startup(QStringLiteral("startup"), benchStartup);

} // namespace
