#pragma once

#include "core/content/Failure.h"
#include "store/Attempt.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Who reads the results: a student their own, a teacher everyone's, with
// the student's name in front of each attempt.
enum class ResultsAudience { Student, Teacher };

// "3. Морфологія."; the control test by its title alone.
QString sectionLabel(int section);
// One decimal with a decimal comma: "66,7".
QString percentText(double percent);

// The columns the results window shows and the export writes, one row per
// attempt in the order given.
QStringList resultHeader(ResultsAudience audience);
QList<QStringList> resultRows(const QList<Attempt> &attempts, ResultsAudience audience);

// The rows as a spreadsheet opens them on a Ukrainian desktop: UTF-8 with a
// byte order mark, ';' between fields, CRLF after each row.
QByteArray resultsCsv(const QList<Attempt> &attempts, ResultsAudience audience);
Status writeResultsCsv(const QString &path, const QByteArray &csv);

// A topic of work on mistakes and how often a task of it was left wrong.
struct TopicCount {
    QString topic;
    int wrong = 0;
    bool operator==(const TopicCount &) const = default;
};
// The topics with the most wrong outcomes across the attempts, most first,
// alike counts in the order of their names; at most `limit`.
QList<TopicCount> weakestTopics(const QList<Attempt> &attempts, int limit);

// A section's first checks over time: a rerun only adds the tasks mended in
// work on mistakes, so it would show progress the student has not made.
struct ProgressPoint {
    QDateTime checkedAt;
    double percent = 0;
};
struct SectionProgress {
    int section = 0;
    QList<ProgressPoint> points; // oldest first
};
// Sections in number order.
QList<SectionProgress> progressBySection(const QList<Attempt> &attempts);

// A section's first checks in short.
struct SectionSummary {
    int section = 0;
    int tests = 0;
    double best = 0;
    double average = 0;
    double last = 0;
};
QList<SectionSummary> summarise(const QList<Attempt> &attempts);
// "3. Морфологія. — тестів 3, найкраще 80,0 %, у середньому 61,2 %, останнє 66,7 %"
QString summaryLine(const SectionSummary &summary);
