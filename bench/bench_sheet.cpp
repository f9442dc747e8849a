// The answer sheet's activation for a 40-task control test, against decoding
// the pictures it shows once.
#include "Bench.h"
#include "BenchMessages.h"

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
#include <QSet>
#include <QTemporaryDir>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The state files and the pattern pictures of the test pack.
void makeContent(const QString &root)
{
    writeFile(root + QStringLiteral("/otbor/vybor.txt"), QByteArray(100, '0'));
    writeFile(root + QStringLiteral("/otbor/flag.txt"), "1");
    writeFile(root + QStringLiteral("/otbor/flagp.txt"), "0\r\n0\r\n");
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

QStringList sheetPictures(const TestRun &run)
{
    QSet<QString> files;
    for (const SheetOp &op : planSheet(run)) {
        if (op.type == SheetOp::Type::Picture && op.file)
            files.insert(*op.file);
    }
    return QStringList(files.begin(), files.end());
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
    // still wrong, scores all forty and lays out every cell again.
    const double work = Bench::medianMs(200, [&] { sheet.runActivate(); });

    const QStringList files = sheetPictures(run);
    const auto decodeOnce = [&] {
        qint64 pixels = 0;
        for (const QString &file : files) {
            QString local = file;
            local.replace(u'\\', u'/');
            QImageReader reader(dir.path() + u'/' + local);
            pixels += QPixmap::fromImage(reader.read()).width();
        }
        if (pixels == 0)
            qFatal("no picture decoded");
    };
    const double floor = Bench::medianMs(200, decodeOnce);
    Bench::report(QStringLiteral("answer sheet activation, 40-task control test, warm"), work,
                  QStringLiteral("decode its %1 pictures once").arg(files.size()), floor);

    // Every activation ends with the record safely on disk; that flush is
    // the machine's, not the sheet's, and this floor holds it too.
    const double floorWithRecord = Bench::medianMs(200, [&] {
        decodeOnce();
        if (!program.content().writeSolvedMap(program.state().solved))
            qFatal("cannot write the record");
    });
    Bench::report(QStringLiteral("answer sheet activation, 40-task control test, warm"), work,
                  QStringLiteral("decode its %1 pictures once and write the record").arg(files.size()),
                  floorWithRecord);
}

const Bench::Registrar sheet(QStringLiteral("sheet"), benchSheet);

} // namespace
