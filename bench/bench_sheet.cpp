// The answer sheet's activation for a 40-task control test until painted,
// against painting the pictures it shows in a plain window.
#include "Bench.h"
#include "BenchMessages.h"
#include "PictureWindow.h"

#include "gui/Program.h"
#include "gui/main/MainWindow.h"
#include "core/checking/SheetLayout.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

// The state files and the pattern pictures of the test pack.
void makeContent(const QString &root)
{
    Bench::writeFile(root + QStringLiteral("/otbor/vybor.txt"), QByteArray(100, '0'));
    Bench::writeFile(root + QStringLiteral("/otbor/flag.txt"), "1");
    Bench::writeFile(root + QStringLiteral("/otbor/flagp.txt"), "0\r\n0\r\n");
    const QString from = QStringLiteral(ZNO_FIXTURE_DIR "/pict");
    QDir().mkpath(root + QStringLiteral("/pict"));
    QDirIterator pictures(from, QDir::Files);
    while (pictures.hasNext()) {
        const QString source = pictures.next();
        QFile::copy(source, root + QStringLiteral("/pict/") + pictures.fileName());
    }
}

// A finished control test of 40 tasks in the shapes its sheet draws, every
// task answered, about a third of them wrongly.
void fillControlTest(TestRun &run)
{
    run.resetSlots();
    run.SectionNumber = 9;
    run.TaskCount = QStringLiteral("40");
    for (int task = 1; task <= 40; ++task) {
        TaskSlot &slot = run.slot(task);
        const bool grid = task >= 27 && task <= 32;
        const int letters = task >= 9 && task <= 26 ? 5 : 4;
        slot.Kind = grid ? QStringLiteral("s") : QStringLiteral("t");
        slot.Layout = grid ? (task == 27 ? 44 : 54) : letters;
        if (grid) {
            QString answer(13, u' ');
            for (int row = 1; row <= 5; ++row)
                answer[2 * row - 2] = AnswerLetters.at((task + row) % 4);
            slot.GivenAnswer = answer;
        } else {
            slot.GivenAnswer = AnswerLetters.at(task % letters);
        }
        slot.AnswerKey = task % 3 == 0 ? QStringLiteral("Б") : slot.GivenAnswer;
    }
}

void benchSheet()
{
    QTemporaryDir dir;
    makeContent(dir.path());
    Program::Options options;
    options.content = ContentRoot(dir.path());
    options.programFolder = dir.path() + u'/';
    options.messages = std::make_unique<FatalMessages>();
    Program program(std::move(options));
    program.start();
    while (program.activation().active() != &program.mainWindow())
        QCoreApplication::processEvents();

    TestRun &run = program.state().run;
    fillControlTest(run);
    AnswerSheetWindow &sheet = program.answerSheetWindow();
    sheet.show();
    while (program.activation().active() != &sheet)
        QCoreApplication::processEvents();
    if (program.state().sheet.points == 0)
        qFatal("the sheet did not check the run");

    // Warm: the pictures are decoded and the sheet has drawn the run once.
    // Each further activation reads and writes the record, checks the tasks
    // still wrong, scores all forty, lays out every cell again and paints.
    const Bench::Measured work = Bench::measure(200, [&] {
        sheet.runActivate();
        if (sheet.grab().isNull())
            qFatal("the sheet did not paint");
    });

    // Its pictures, decoded once outside the timing as the sheet's are, one
    // per cell that shows one, painted in a plain window of the same size;
    // and the record written, as every activation leaves it on disk.
    QList<QPixmap> pictures;
    for (const SheetOp &op : planSheet(run)) {
        if (op.type != SheetOp::Type::Picture || !op.file)
            continue;
        QString local = *op.file;
        local.replace(u'\\', u'/');
        pictures.append(QPixmap::fromImage(QImageReader(dir.path() + u'/' + local).read()));
        if (pictures.constLast().isNull())
            qFatal("cannot decode %s", qPrintable(local));
    }
    const QSize size = sheet.size();
    const Bench::Measured floor = Bench::measure(200, [&] {
        if (paintPictureWindow(size, pictures).isNull())
            qFatal("the floor did not paint");
        if (!program.content().writeSolvedMap(program.state().solved))
            qFatal("cannot write the record");
    });
    Bench::report(QStringLiteral("answer sheet activated and painted, 40-task control test, warm"), work,
                  QStringLiteral("paint its %1 pictures in a plain window of the same size and write the record")
                      .arg(pictures.size()),
                  floor);
}

const Bench::Registrar sheet(QStringLiteral("sheet"), benchSheet);

} // namespace
