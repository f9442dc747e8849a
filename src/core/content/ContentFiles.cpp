#include "core/content/ContentFiles.h"

#include "core/content/TextFile.h"
#include "core/exam/TestRun.h"
#include "core/sections/Sections.h"
#include "core/text/Numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace ContentNames {

QString launchListFile(int sectionNumber)
{
    const SectionFacts *facts = Sections::find(sectionNumber);
    return facts ? facts->launchListFile : QStringLiteral("otbor\\vopr%1.txt").arg(sectionNumber);
}

QString loadListFile(int sectionNumber)
{
    const SectionFacts *facts = Sections::find(sectionNumber);
    return facts ? facts->loadListFile : QStringLiteral("otbor\\vopr%1.txt").arg(sectionNumber);
}

} // namespace ContentNames

namespace {

Failure notWholeNumber(const QString &file, int line, const QString &text)
{
    return {file, QStringLiteral("рядок %1 має містити ціле число, а містить «%2».").arg(line).arg(text)};
}

} // namespace

Result<ListHeader> ContentFiles::readListHeader(const QString &listFile) const
{
    Result<TextLines> lines = TextFile::read(m_root, listFile);
    if (!lines)
        return lines.failure();
    return ListHeader{lines->line(1), lines->line(2)};
}

Status ContentFiles::loadTaskList(int sectionNumber, TestRun &run) const
{
    const QString listFile = ContentNames::loadListFile(sectionNumber);
    Result<TextLines> lines = TextFile::read(m_root, listFile);
    if (!lines)
        return lines.failure();
    const Result<int> count = readTaskCount(lines->line(2));
    if (!count)
        return Failure{listFile, QStringLiteral("у рядку 2 ") + count.failure().text()};
    run.TimeLimitText = lines->line(1);
    run.TaskCount = lines->line(2);
    ContentRoot::FoundFolders folders;
    for (int task = 1; task <= count.value(); ++task) {
        Status loaded = loadTask(ContentNames::ContentFolder + lines->line(2 + task), run, task, folders);
        if (!loaded)
            return loaded;
    }
    return {};
}

Status ContentFiles::checkTaskListPaths(int sectionNumber) const
{
    Result<TextLines> lines = TextFile::read(m_root, ContentNames::loadListFile(sectionNumber));
    if (!lines)
        return lines.failure();
    // A count that is refused names no file to check; loading the list says why.
    const Result<int> read = readTaskCount(lines->line(2));
    const int count = read ? read.value() : 0;
    for (int task = 1; task <= count; ++task) {
        Status contained = m_root.checkContained(ContentNames::ContentFolder + lines->line(2 + task));
        if (!contained)
            return contained;
    }
    return {};
}

Status ContentFiles::loadTask(const QString &taskFile, TestRun &run, int task, ContentRoot::FoundFolders &folders) const
{
    const Result<QString> path = m_root.locate(taskFile, folders);
    if (!path)
        return path.failure();
    Result<TextLines> lines = TextFile::readLocated(path.value(), taskFile);
    if (!lines)
        return lines.failure();
    const std::optional<int> layout = Numbers::leadingNumber(lines->line(2));
    if (!layout)
        return notWholeNumber(taskFile, 2, lines->line(2));
    // Without its picture line the task has nothing to show; saying so names
    // the task file, not the picture folder an empty line would point at.
    if (lines->count() < 3 || lines->line(3).trimmed().isEmpty())
        return Failure{taskFile, QStringLiteral("у файлі завдання немає рядка 3 — назви малюнка завдання.")};
    TaskSlot &s = run.slot(task);
    s.Kind = lines->line(1);
    s.Layout = *layout;
    s.Picture = lines->line(3);
    s.AnswerKey = lines->line(4);
    s.MistakePicture = lines->line(5);
    s.MistakeTitle = lines->line(6);
    s.RevisionTopic = lines->line(7);
    s.Heading = lines->line(8);
    return {};
}

Status ContentFiles::writeSolvedMap(const SolvedMap &map) const
{
    return TextFile::write(m_stateRoot, ContentNames::SolvedMapFile, {map.text()}, false);
}

Result<SolvedMap> ContentFiles::readSolvedMap() const
{
    Result<TextLines> lines = TextFile::read(m_stateRoot, ContentNames::SolvedMapFile, TextFile::Decoding::Cp1251);
    if (!lines)
        return lines.failure();
    return SolvedMap(lines->line(1));
}

Status ContentFiles::writeRunMode(int runMode) const
{
    return TextFile::write(m_stateRoot, ContentNames::RunModeFile, {QString::number(runMode)}, false);
}

Result<int> ContentFiles::readRunMode() const
{
    Result<TextLines> lines = TextFile::read(m_stateRoot, ContentNames::RunModeFile, TextFile::Decoding::Cp1251);
    if (!lines)
        return lines.failure();
    const std::optional<int> mode = Numbers::leadingNumber(lines->line(1));
    if (!mode)
        return notWholeNumber(ContentNames::RunModeFile, 1, lines->line(1));
    return *mode;
}

Result<int> ContentFiles::readFirstFinishFlag() const
{
    Result<TextLines> lines = TextFile::read(m_stateRoot, ContentNames::FirstFinishFile, TextFile::Decoding::Cp1251);
    if (!lines)
        return lines.failure();
    const std::optional<int> flag = Numbers::leadingNumber(lines->line(1));
    if (!flag)
        return notWholeNumber(ContentNames::FirstFinishFile, 1, lines->line(1));
    return *flag;
}

Status ContentFiles::writeFirstFinish(int flag, int corrections) const
{
    return TextFile::write(m_stateRoot, ContentNames::FirstFinishFile,
                           {QString::number(flag), QString::number(corrections)}, true);
}

void ContentFiles::removeInterruptedRewrites() const
{
    for (const QString &stateFile :
         {ContentNames::SolvedMapFile, ContentNames::RunModeFile, ContentNames::FirstFinishFile}) {
        const Result<QString> path = m_stateRoot.locateForWriting(stateFile);
        if (!path)
            continue;
        const QFileInfo file(path.value());
        // The temporary name is the file's own name and six random characters.
        const QRegularExpression temporary(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
        QDir folder = file.dir();
        for (const QFileInfo &entry :
             folder.entryInfoList({file.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
            if (temporary.match(entry.fileName()).hasMatch() && !entry.isSymLink())
                folder.remove(entry.fileName());
        }
    }
}
