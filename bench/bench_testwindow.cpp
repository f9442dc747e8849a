#include "Bench.h"
#include "BenchMessages.h"
#include "FixturePack.h"

#include "gui/Program.h"
#include "gui/main/MainWindow.h"
#include "core/text/Cp1251.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/MessageService.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The test pack with a control test of 40 task files of its own, each a
// copy of one of the pack's nine.
struct FortyTaskPack {
    QTemporaryDir dir;
    QStringList files; // the list and the 40 task files, as paths on disk
    QString firstPicture;

    FortyTaskPack()
    {
        FixturePack::copyTree(QStringLiteral(ZNO_FIXTURE_DIR), dir.path());
        QString list = QStringLiteral("30\r\n40\r\n");
        for (int i = 1; i <= MaxTasks; ++i) {
            const QString task = dir.path() + QStringLiteral("/sourcer/9/bench_%1.txt").arg(i);
            writeFile(task, readFile(dir.path() + QStringLiteral("/sourcer/9/%1.txt").arg((i - 1) % 9 + 1)));
            list += QStringLiteral("9\\bench_%1.txt\r\n").arg(i);
            files.append(task);
        }
        const QString listFile = dir.path() + QStringLiteral("/otbor/vopr9.txt");
        writeFile(listFile, *Cp1251::encode(list));
        files.prepend(listFile);
        firstPicture = dir.path() + QStringLiteral("/sourcer/9/a_1.jpg");
    }
};

void run()
{
    FortyTaskPack pack;
    Program::Options options;
    options.content = ContentRoot(pack.dir.path());
    options.programFolder = pack.dir.path() + u'/';
    options.messages = std::make_unique<FatalMessages>();
    Program program(std::move(options));
    ExamWindow &window = program.examWindow();
    TestRun &run = program.state().run;
    run.SectionNumber = 9;

    // Each showing starts cold, as the first of a run does: the pictures are
    // decoded again, the files read again.
    const int repeats = 60;
    const double showMs = Bench::medianMs(repeats, [&] {
        window.hide();
        program.pictures().clear();
        window.show();
    });
    window.hide();
    if (run.usableTaskCount() != MaxTasks || run.CurrentTask != 1)
        QTextStream(stderr) << "bench_testwindow: the window did not load the 40 tasks\n";

    const double floorMs = Bench::medianMs(repeats, [&] {
        qsizetype characters = 0;
        for (const QString &file : pack.files)
            characters += Cp1251::decode(readFile(file)).size();
        QImageReader reader(pack.firstPicture);
        const QImage picture = reader.read();
        if (characters == 0 || picture.isNull())
            QTextStream(stderr) << "bench_testwindow: floor read nothing\n";
    });
    Bench::report(QStringLiteral("test window shown on a 40-task list"), showMs,
                  QStringLiteral("reading the list, the 40 task files and decoding the first picture"), floorMs);
}

const Bench::Registrar registrar(QStringLiteral("testwindow"), run);

} // namespace
