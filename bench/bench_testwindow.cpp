#include "Bench.h"
#include "BenchMessages.h"
#include "FixturePack.h"
#include "PictureWindow.h"

#include "gui/Program.h"
#include "gui/main/MainWindow.h"
#include "core/text/Cp1251.h"
#include "gui/exam/AnswerBox.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/MessageService.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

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

    FortyTaskPack()
    {
        FixturePack::copyTree(QStringLiteral(ZNO_FIXTURE_DIR), dir.path());
        QString list = QStringLiteral("30\r\n40\r\n");
        for (int i = 1; i <= MaxTasks; ++i) {
            const QString task = dir.path() + QStringLiteral("/sourcer/9/bench_%1.txt").arg(i);
            Bench::writeFile(task, readFile(dir.path() + QStringLiteral("/sourcer/9/%1.txt").arg((i - 1) % 9 + 1)));
            list += QStringLiteral("9\\bench_%1.txt\r\n").arg(i);
            files.append(task);
        }
        const QString listFile = dir.path() + QStringLiteral("/otbor/vopr9.txt");
        Bench::writeFile(listFile, *Cp1251::encode(list));
        files.prepend(listFile);
    }
};

QPixmap decodePicture(const QString &root, QString windowsPath)
{
    QImageReader reader(root + u'/' + windowsPath.replace(u'\\', u'/'));
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull())
        qFatal("cannot decode %s", qPrintable(windowsPath));
    return picture;
}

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
    // decoded again, the files read again; it ends with the window painted.
    const int repeats = 60;
    const Bench::Measured show = Bench::measure(repeats, [&] {
        window.hide();
        program.pictures().clear();
        window.show();
        if (window.grab().isNull())
            qFatal("the test window did not paint");
    });
    const QSize size = window.size();
    window.hide();
    if (run.usableTaskCount() != MaxTasks || run.CurrentTask != 1)
        qFatal("the window did not load the 40 tasks");

    // The same files read and split, the first task's picture and its answer
    // boxes decoded, painted in a plain window of the same size.
    const Bench::Measured floor = Bench::measure(repeats, [&] {
        QStringList firstTask;
        for (const QString &file : pack.files) {
            const QStringList lines = Cp1251::decode(readFile(file)).split(QStringLiteral("\r\n"));
            if (firstTask.isEmpty() && file != pack.files.constFirst())
                firstTask = lines;
        }
        QList<QPixmap> pictures{decodePicture(pack.dir.path(), QStringLiteral("sourcer\\") + firstTask.value(2))};
        const QPixmap box = decodePicture(pack.dir.path(), AnswerBox::EmptyPicture);
        for (int i = 0; i < firstTask.value(1).toInt(); ++i)
            pictures.append(box);
        if (paintPictureWindow(size, pictures).isNull())
            qFatal("the floor did not paint");
    });
    Bench::report(QStringLiteral("test window shown and painted on a 40-task list, cold"), show,
                  QStringLiteral("read and split the 41 files, decode the first task's picture and boxes, paint them "
                                 "in a plain window of the same size"),
                  floor);

    // The first launch of a start also makes the window: programs made
    // beforehand, each measured once from making its test window to the
    // window painted (one more for the memory figure, which runs it again).
    const int firstLaunches = 20;
    std::vector<std::unique_ptr<Program>> programs;
    for (int i = 0; i < firstLaunches + 1; ++i) {
        Program::Options more;
        more.content = ContentRoot(pack.dir.path());
        more.programFolder = pack.dir.path() + u'/';
        more.messages = std::make_unique<FatalMessages>();
        programs.push_back(std::make_unique<Program>(std::move(more)));
    }
    std::size_t next = 0;
    const Bench::Measured firstShow = Bench::measure(firstLaunches, [&] {
        Program &fresh = *programs.at(next++);
        fresh.state().run.SectionNumber = 9;
        ExamWindow &made = fresh.examWindow();
        made.show();
        if (made.grab().isNull())
            qFatal("the test window did not paint");
        made.hide();
    });
    Bench::report(QStringLiteral("test window made, shown and painted at the first launch of a start, cold"), firstShow,
                  QStringLiteral("the same plain window's files, pictures and painting (the making of controls is "
                                 "not in the floor)"),
                  floor);
}

const Bench::Registrar registrar(QStringLiteral("testwindow"), run);

} // namespace
