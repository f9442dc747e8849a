#pragma once

// Small documents for driving a real LibreOffice: flat OpenDocument text
// written on the spot, and the report template made from one of them.

#include "TestOffice.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace OfficeFixture {

inline QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\t', QStringLiteral("<text:tab/>"));
}

inline QString paragraph(const QString &text)
{
    return QStringLiteral("<text:p>") + escaped(text) + QStringLiteral("</text:p>");
}

// A paragraph whose `boldPart` is bold, between plain `before` and `after`.
inline QString paragraphWithBold(const QString &before, const QString &boldPart, const QString &after)
{
    return QStringLiteral("<text:p>%1<text:span text:style-name=\"Bold\">%2</text:span>%3</text:p>")
        .arg(escaped(before), escaped(boldPart), escaped(after));
}

// One row of cells.
inline QString table(const QStringList &cells)
{
    QString xml = QStringLiteral("<table:table table:name=\"T\">");
    for (qsizetype i = 0; i < cells.size(); ++i)
        xml += QStringLiteral("<table:table-column/>");
    xml += QStringLiteral("<table:table-row>");
    for (const QString &cell : cells)
        xml += QStringLiteral("<table:table-cell office:value-type=\"string\">") + paragraph(cell)
               + QStringLiteral("</table:table-cell>");
    return xml + QStringLiteral("</table:table-row></table:table>");
}

inline QByteArray flatDocument(const QString &bodyXml, const QString &headerText = {})
{
    const QString header = headerText.isEmpty() ? QString()
                                                : QStringLiteral("<style:header>") + paragraph(headerText)
                                                      + QStringLiteral("</style:header>");
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="Bold" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:page-layout style:name="Page"><style:header-style/></style:page-layout>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Standard" style:page-layout-name="Page">%1</style:master-page>
</office:master-styles>
<office:body><office:text>%2</office:text></office:body>
</office:document>
)")
        .arg(header, bodyXml)
        .toUtf8();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The template's body as its paragraphs read before filling; "Бали" sit in a
// table, the way a teacher's template often lays them out. The last, empty
// paragraph is where the added lines begin.
inline QStringList reportTemplateParagraphs()
{
    return {
        QStringLiteral("Звіт про роботу"),
        QStringLiteral("Дата: #data#"),
        QStringLiteral("Учень: #fio#"),
        QStringLiteral("Вид роботи: #pidg#"),
        QStringLiteral("#tema#"),
        QStringLiteral("Завдань: #vsego#, правильних: #prav#"),
        QStringLiteral("Бали"),
        QStringLiteral("#bal# з #max#"),
        QStringLiteral("Виправлень: #pravka#"),
        QStringLiteral("Час тесту: #chastest#, час роботи: #chas#"),
        QStringLiteral("#povtor#"),
        QString(),
    };
}

// Writes the template as a Word 97 document, converted by `office` (which
// must be running) from flat OpenDocument text.
inline bool makeReportTemplate(TestOffice &office, const QString &docPath,
                               const QStringList &p = reportTemplateParagraphs())
{
    QString body;
    for (int i = 0; i < 6; ++i)
        body += paragraph(p.at(i));
    body += table({p.at(6), p.at(7)});
    for (qsizetype i = 8; i < p.size(); ++i)
        body += paragraph(p.at(i));
    const QString source = docPath + QStringLiteral(".fodt");
    const bool made = writeFile(source, flatDocument(body, QStringLiteral("Тренажер: звіт"))) && office.open(source)
                      && office.saveAs(docPath, QStringLiteral("MS Word 97"));
    office.close();
    QFile::remove(source);
    return made;
}

// Whether any process still names the profile folder on its command line.
inline bool processesUsing(const QString &profileFolder)
{
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-f"), profileFolder});
    pgrep.waitForFinished(5000);
    return pgrep.exitCode() == 0;
}

// The command line of the office process itself (not its launcher).
inline QString officeCommandLine(qint64 group)
{
    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("-eo"), QStringLiteral("pgid=,args=")});
    ps.waitForFinished(5000);
    const QStringList lines = QString::fromLocal8Bit(ps.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        if (line.contains(QRegularExpression(QStringLiteral("^ *%1 ").arg(group)))
            && line.contains(QStringLiteral("soffice.bin")))
            return line;
    }
    return {};
}

// The sockets a running office listens on: our pipe, and the one named after
// its profile through which a second start would hand over to it.
inline QStringList officeSocketsOf(const QString &pipe, const QString &profileFolder)
{
    const QString url = QUrl::fromLocalFile(profileFolder).toString(QUrl::FullyEncoded);
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char *>(url.utf16()), url.size() * 2), QCryptographicHash::Md5);
    QString handOver = QStringLiteral("SingleOfficeIPC_");
    for (char byte : digest)
        handOver += QString::number(uchar(byte), 16);
    return {QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe),
            QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(handOver)};
}

// The same, for the office running with `commandLine`.
inline QStringList officeSockets(const QString &commandLine, const QString &profileFolder)
{
    return officeSocketsOf(QRegularExpression(QStringLiteral("pipe,name=([^;]+);")).match(commandLine).captured(1),
                           profileFolder);
}

inline bool anyExists(const QStringList &paths)
{
    return std::any_of(paths.begin(), paths.end(), [](const QString &path) { return QFileInfo::exists(path); });
}

inline bool allExist(const QStringList &paths)
{
    return std::all_of(paths.begin(), paths.end(), [](const QString &path) { return QFileInfo::exists(path); });
}

inline bool groupExists(qint64 group)
{
    return group > 0 && ::kill(-pid_t(group), 0) == 0;
}

// An office as anyone can see it from outside: the process group it runs in
// and the profile folder it runs on.
struct LaunchedOffice {
    qint64 group = 0;
    QString profile;
};

// The offices this test has launched that still run. Each is started through
// a launcher that is our child, leads a process group of its own and names
// the office's profile on its command line.
inline QList<LaunchedOffice> runningOffices()
{
    QList<LaunchedOffice> offices;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &process : processes) {
        bool isProcess = false;
        const qint64 pid = process.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        // "pid (name) state parent group …", where the name may hold spaces
        // and brackets of its own.
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields.at(1).toLongLong() != ::getpid() || fields.at(2).toLongLong() != pid)
            continue;
        const QByteArray prefix("-env:UserInstallation=");
        const QList<QByteArray> arguments = readFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        for (const QByteArray &argument : arguments) {
            if (argument.startsWith(prefix))
                offices.append({pid, QUrl(QString::fromUtf8(argument.mid(prefix.size()))).toLocalFile()});
        }
    }
    return offices;
}

// The one office running now that was not among `before`; none (group 0, no
// profile) when there is no new one, or more than one.
inline LaunchedOffice officeLaunchedSince(const QList<LaunchedOffice> &before)
{
    const QList<LaunchedOffice> running = runningOffices();
    QList<LaunchedOffice> launched;
    for (const LaunchedOffice &office : running) {
        if (std::none_of(before.begin(), before.end(),
                         [&](const LaunchedOffice &old) { return old.group == office.group; }))
            launched.append(office);
    }
    return launched.size() == 1 ? launched.first() : LaunchedOffice{};
}

} // namespace OfficeFixture
