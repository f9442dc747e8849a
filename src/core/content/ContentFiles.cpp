#include "core/content/ContentFiles.h"

#include "core/content/TextFile.h"
#include "core/exam/TestRun.h"

#include <algorithm>

namespace ContentNames {

QString launchListFile(int sectionNumber)
{
    return QStringLiteral("otbor\\vopr%1.txt").arg(sectionNumber == 5 ? 6 : sectionNumber);
}

QString loadListFile(int sectionNumber)
{
    return QStringLiteral("otbor\\vopr%1.txt").arg(sectionNumber);
}

} // namespace ContentNames

namespace {

Failure notWholeNumber(const QString &file, int line, const QString &text)
{
    return {file, QStringLiteral("рядок %1 має містити ціле число, а містить «%2».").arg(line).arg(text)};
}

Failure tooManyTasks(const QString &file, int count)
{
    return {file, QStringLiteral("у списку %1 завдань, а тест вміщує не більше %2.").arg(count).arg(MaxTasks)};
}

} // namespace

Result<ListHeader> ContentFiles::ReadListHeader(const QString &listFile) const
{
    Result<TextLines> lines = TextFile::read(m_root, listFile);
    if (!lines)
        return lines.failure();
    return ListHeader{lines->line(1), lines->line(2)};
}

Status ContentFiles::LoadTaskList(int sectionNumber, TestRun &run) const
{
    const QString listFile = ContentNames::loadListFile(sectionNumber);
    Result<TextLines> lines = TextFile::read(m_root, listFile);
    if (!lines)
        return lines.failure();
    const std::optional<int> count = TextFile::wholeNumber(lines->line(2));
    if (!count)
        return notWholeNumber(listFile, 2, lines->line(2));
    if (*count > MaxTasks)
        return tooManyTasks(listFile, *count);
    run.TimeLimitText = lines->line(1);
    run.TaskCount = lines->line(2);
    for (int task = 1; task <= *count; ++task) {
        Status loaded = loadTask(ContentNames::ContentFolder + lines->line(2 + task), run, task);
        if (!loaded)
            return loaded;
    }
    return {};
}

Status ContentFiles::CheckTaskListPaths(int sectionNumber) const
{
    Result<TextLines> lines = TextFile::read(m_root, ContentNames::loadListFile(sectionNumber));
    if (!lines)
        return lines.failure();
    const int count = std::min(TextFile::wholeNumber(lines->line(2)).value_or(0), MaxTasks);
    for (int task = 1; task <= count; ++task) {
        Status contained = m_root.checkContained(ContentNames::ContentFolder + lines->line(2 + task));
        if (!contained)
            return contained;
    }
    return {};
}

Status ContentFiles::loadTask(const QString &taskFile, TestRun &run, int task) const
{
    Result<TextLines> lines = TextFile::read(m_root, taskFile);
    if (!lines)
        return lines.failure();
    const std::optional<int> layout = TextFile::leadingNumber(lines->line(2));
    if (!layout)
        return notWholeNumber(taskFile, 2, lines->line(2));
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

Status ContentFiles::WriteSolvedMap(const QString &map) const
{
    return TextFile::write(m_root, ContentNames::SolvedMapFile, {map}, false);
}

Result<QString> ContentFiles::ReadSolvedMap() const
{
    Result<TextLines> lines = TextFile::read(m_root, ContentNames::SolvedMapFile);
    if (!lines)
        return lines.failure();
    return lines->line(1);
}

Status ContentFiles::WriteRunMode(int runMode) const
{
    return TextFile::write(m_root, ContentNames::RunModeFile, {QString::number(runMode)}, false);
}

Result<int> ContentFiles::ReadRunMode() const
{
    Result<TextLines> lines = TextFile::read(m_root, ContentNames::RunModeFile);
    if (!lines)
        return lines.failure();
    const std::optional<int> mode = TextFile::leadingNumber(lines->line(1));
    if (!mode)
        return notWholeNumber(ContentNames::RunModeFile, 1, lines->line(1));
    return *mode;
}

Result<int> ContentFiles::ReadFirstFinishFlag() const
{
    Result<TextLines> lines = TextFile::read(m_root, ContentNames::FirstFinishFile);
    if (!lines)
        return lines.failure();
    const std::optional<int> flag = TextFile::leadingNumber(lines->line(1));
    if (!flag)
        return notWholeNumber(ContentNames::FirstFinishFile, 1, lines->line(1));
    return *flag;
}

Status ContentFiles::WriteFirstFinish(int flag, int corrections) const
{
    return TextFile::write(m_root, ContentNames::FirstFinishFile,
                           {QString::number(flag), QString::number(corrections)}, true);
}
