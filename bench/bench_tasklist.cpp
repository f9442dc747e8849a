// Loading a task list against reading, decoding and splitting the same files.
#include "Bench.h"

#include "core/content/ContentFiles.h"
#include "core/exam/TestRun.h"
#include "core/text/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

namespace {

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
        Bench::writeFile(path, task);
        files.append(path);
    }
    Bench::writeFile(files.constFirst(), list);
    return files;
}

// The 256 characters of the single-byte encoding, looked up once: the floor
// decodes by table, the least a decoder can do.
std::array<QChar, 256> cp1251Table()
{
    QByteArray all(256, '\0');
    for (int byte = 0; byte < 256; ++byte)
        all[byte] = char(byte);
    const QString decoded = Cp1251::decode(all);
    if (decoded.size() != 256)
        qFatal("the encoding table is not one character a byte");
    std::array<QChar, 256> table;
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = decoded.at(byte);
    return table;
}

void benchTaskList()
{
    QTemporaryDir dir;
    const QStringList files = makeFortyTaskList(dir.path());
    const ContentFiles content{ContentRoot(dir.path())};
    const Bench::Measured work = Bench::measure(200, [&] {
        TestRun run;
        if (!content.loadTaskList(9, run))
            qFatal("loading failed");
    });
    const std::array<QChar, 256> table = cp1251Table();
    const Bench::Measured floor = Bench::measure(200, [&] {
        qsizetype lines = 0;
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            const QByteArray bytes = file.readAll();
            QString text(bytes.size(), Qt::Uninitialized);
            for (qsizetype i = 0; i < bytes.size(); ++i)
                text[i] = table[uchar(bytes[i])];
            lines += text.split(QStringLiteral("\r\n")).size();
        }
        if (lines < 41 * 3)
            qFatal("the floor split too few lines");
    });
    Bench::report(QStringLiteral("load a 40-task list into a TestRun"), work,
                  QStringLiteral("read, decode from Windows-1251 and split into lines the same 41 files"), floor);
}

const Bench::Registrar taskList(QStringLiteral("tasklist"), benchTaskList);

} // namespace
