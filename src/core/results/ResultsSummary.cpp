#include "core/results/ResultsSummary.h"

#include <limits>

#include "core/sections/Sections.h"

#include <QMap>
#include <QSaveFile>

#include <algorithm>

namespace {

QString studentName(const Attempt &attempt)
{
    QStringList parts;
    for (const QString &part : {attempt.surname, attempt.name, attempt.patronymic}) {
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(u' ');
}

// A spreadsheet runs a field that starts like a formula; a name a student
// typed must stay text on the teacher's machine.
QString csvField(QString field)
{
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(u'\'');
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r'))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field;
}

QList<Attempt> firstChecksOldestFirst(const QList<Attempt> &attempts)
{
    QList<Attempt> first;
    for (const Attempt &attempt : attempts) {
        if (!attempt.rerun)
            first.append(attempt);
    }
    std::stable_sort(first.begin(), first.end(),
                     [](const Attempt &a, const Attempt &b) { return a.checkedAt < b.checkedAt; });
    return first;
}

} // namespace

QString sectionLabel(int section)
{
    const SectionFacts *facts = Sections::find(section);
    if (!facts)
        return QStringLiteral("Розділ %1").arg(section);
    if (facts->controlTest)
        return facts->title;
    return QStringLiteral("%1. %2").arg(section).arg(facts->title);
}

QString percentText(double percent)
{
    return QString::number(percent, 'f', 1).replace(u'.', u',');
}

QStringList resultHeader(ResultsAudience audience)
{
    QStringList header{QStringLiteral("Дата"),       QStringLiteral("Розділ"),     QStringLiteral("Перевірка"),
                       QStringLiteral("Бали"),       QStringLiteral("Максимум"),   QStringLiteral("Відсоток"),
                       QStringLiteral("Розв'язано"), QStringLiteral("Завдань"),    QStringLiteral("Час тесту"),
                       QStringLiteral("Час роботи"), QStringLiteral("Виправлення")};
    if (audience == ResultsAudience::Teacher)
        header.prepend(QStringLiteral("Учень"));
    return header;
}

QList<QStringList> resultRows(const QList<Attempt> &attempts, ResultsAudience audience)
{
    QList<QStringList> rows;
    for (const Attempt &a : attempts) {
        QStringList row{a.checkedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                        sectionLabel(a.section),
                        a.rerun ? QStringLiteral("повторна") : QStringLiteral("перша"),
                        QString::number(a.points),
                        QString::number(a.maxPoints),
                        percentText(a.percent()),
                        QString::number(a.solved),
                        QString::number(a.taskCount),
                        a.testTime,
                        a.workTime,
                        QString::number(a.corrections)};
        if (audience == ResultsAudience::Teacher)
            row.prepend(studentName(a));
        rows.append(row);
    }
    return rows;
}

QByteArray resultsCsv(const QList<Attempt> &attempts, ResultsAudience audience)
{
    QString text;
    QList<QStringList> lines{resultHeader(audience)};
    lines.append(resultRows(attempts, audience));
    for (const QStringList &line : lines) {
        QStringList fields;
        for (const QString &field : line)
            fields.append(csvField(field));
        text += fields.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Status writeResultsCsv(const QString &path, const QByteArray &csv)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        return Failure{path, QStringLiteral("результати не вдалося записати (%1).").arg(file.errorString())};
    return {};
}

QList<TopicCount> weakestTopics(const QList<Attempt> &attempts, int limit)
{
    QMap<QString, int> wrong;
    for (const Attempt &attempt : attempts) {
        for (const TaskOutcome &task : attempt.tasks) {
            if (!task.solved && !task.topic.isEmpty())
                ++wrong[task.topic];
        }
    }
    QList<TopicCount> topics;
    for (auto it = wrong.cbegin(); it != wrong.cend(); ++it)
        topics.append({it.key(), it.value()});
    // Among alike counts, the order a student reads the list of tasks in:
    // titles begin with the task's number ("2. Наголос" before "10. Кома"),
    // the rest by name. The map gives the names in order; the sort is stable.
    const auto leadingNumber = [](const QString &title) {
        int digits = 0;
        while (digits < title.size() && digits < 6 && title.at(digits).isDigit())
            ++digits;
        return digits == 0 ? std::numeric_limits<int>::max() : title.left(digits).toInt();
    };
    std::stable_sort(topics.begin(), topics.end(), [&](const TopicCount &a, const TopicCount &b) {
        if (a.wrong != b.wrong)
            return a.wrong > b.wrong;
        return leadingNumber(a.topic) < leadingNumber(b.topic);
    });
    if (limit >= 0 && topics.size() > limit)
        topics.resize(limit);
    return topics;
}

QList<SectionProgress> progressBySection(const QList<Attempt> &attempts)
{
    QMap<int, QList<ProgressPoint>> bySection;
    for (const Attempt &attempt : firstChecksOldestFirst(attempts))
        bySection[attempt.section].append({attempt.checkedAt, attempt.percent()});
    QList<SectionProgress> progress;
    for (auto it = bySection.cbegin(); it != bySection.cend(); ++it)
        progress.append({it.key(), it.value()});
    return progress;
}

QList<SectionSummary> summarise(const QList<Attempt> &attempts)
{
    QList<SectionSummary> summaries;
    for (const SectionProgress &section : progressBySection(attempts)) {
        SectionSummary summary{section.section, int(section.points.size()), 0, 0, section.points.last().percent};
        double sum = 0;
        for (const ProgressPoint &point : section.points) {
            summary.best = std::max(summary.best, point.percent);
            sum += point.percent;
        }
        summary.average = sum / double(section.points.size());
        summaries.append(summary);
    }
    return summaries;
}

QString summaryLine(const SectionSummary &summary)
{
    return QStringLiteral("%1 — тестів %2, найкраще %3 %, у середньому %4 %, останнє %5 %")
        .arg(sectionLabel(summary.section))
        .arg(summary.tests)
        .arg(percentText(summary.best), percentText(summary.average), percentText(summary.last));
}
