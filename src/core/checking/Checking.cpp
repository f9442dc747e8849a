#include "core/checking/Checking.h"

#include "core/content/TextFile.h"
#include "core/exam/TestRun.h"

#include <algorithm>

namespace {

bool blank(QChar c)
{
    return c.unicode() <= 32;
}

// A character of a text by 1-based position; beyond the end it is blank.
QChar charAt(const QString &text, int position)
{
    return position >= 1 && position <= text.size() ? text.at(position - 1) : QChar(u' ');
}

bool solvedAt(const QString &map, int task)
{
    return charAt(map, task) == u'1';
}

// Tasks the check, the scoring and the sheet go through: none when the count
// is refused, so a bad count never reads a slot that is not there.
int usableTaskCount(const TestRun &run)
{
    const Result<int> n = CheckedTaskCount(run);
    return n ? n.value() : 0;
}

} // namespace

QString Trimmed(const QString &text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && blank(text.at(first)))
        ++first;
    while (end > first && blank(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

bool SameText(const QString &a, const QString &b)
{
    return a == b;
}

bool CheckOutcome::solved() const
{
    return Word == CorrectWord;
}

QString NormalisedSolvedMap(const QString &map)
{
    QString normal(SolvedMapLength, u'0');
    for (int i = 0; i < std::min<int>(SolvedMapLength, int(map.size())); ++i) {
        if (map.at(i) == u'1')
            normal[i] = u'1';
    }
    return normal;
}

Result<int> CheckedTaskCount(const TestRun &run)
{
    const std::optional<int> n = TextFile::wholeNumber(run.TaskCount);
    if (!n)
        return Failure{{}, QStringLiteral("кількість завдань тесту «%1» не є цілим числом.").arg(run.TaskCount)};
    if (*n < 0 || *n > MaxTasks)
        return Failure{{}, QStringLiteral("кількість завдань тесту %1, а тест вміщує від 0 до %2 завдань.")
                               .arg(*n)
                               .arg(MaxTasks)};
    return *n;
}

QList<CheckOutcome> CheckAnswers(const TestRun &run, QString &solvedMap)
{
    solvedMap = NormalisedSolvedMap(solvedMap);
    QList<CheckOutcome> outcomes;
    const int n = usableTaskCount(run);
    for (int task = 1; task <= n; ++task) {
        if (solvedAt(solvedMap, task))
            continue;
        const TaskSlot &slot = run.slot(task);
        CheckOutcome outcome{task, Trimmed(slot.GivenAnswer), Trimmed(slot.AnswerKey), WrongWord};
        if (SameText(outcome.Given, outcome.Key)) {
            outcome.Word = CorrectWord;
            solvedMap[task - 1] = u'1';
        }
        outcomes.append(outcome);
    }
    return outcomes;
}

int CountSolved(const QString &solvedMap, int n)
{
    int count = 0;
    for (int task = 1; task <= n; ++task)
        count += solvedAt(solvedMap, task) ? 1 : 0;
    return count;
}

int MatchingRowPoints(const QString &given, const QString &key)
{
    // Each row is its own one-character answer; a blank row of the key is
    // matched by a blank row of the answer, except in row 5, which a four-row
    // task leaves blank on both sides and must not earn a point for.
    int points = 0;
    for (int row = 1; row <= 5; ++row) {
        const QString g = Trimmed(QString(charAt(given, 2 * row - 1)));
        const QString k = Trimmed(QString(charAt(key, 2 * row - 1)));
        if (!SameText(g, k))
            continue;
        if (row == 5 && g.isEmpty())
            continue;
        ++points;
    }
    return points;
}

int ScorePoints(const TestRun &run, const QString &solvedMap)
{
    int points = 0;
    const int n = usableTaskCount(run);
    for (int task = 1; task <= n; ++task) {
        const TaskSlot &slot = run.slot(task);
        if (slot.Kind == u"t")
            points += solvedAt(solvedMap, task) ? 1 : 0;
        else if (slot.Kind == u"v")
            points += solvedAt(solvedMap, task) ? 4 : 0;
        else if (slot.Kind == u"s")
            points += MatchingRowPoints(slot.GivenAnswer, slot.AnswerKey);
    }
    return points;
}

std::optional<int> SectionMaxPoints(int section)
{
    switch (section) {
    case 1: return 30;
    case 2: return 33;
    case 3: return 71;
    case 4: return 59;
    case 5: return 29;
    case 9: return 63;
    default: return std::nullopt;
    }
}

QString TotalsLine1(const QString &taskCountText, int maxPoints)
{
    return QStringLiteral("На тестуванні було подано завдань: ") + taskCountText
           + QStringLiteral("   Максимальна кількість балів: ") + QString::number(maxPoints);
}

QString TotalsLine2(int solvedCount, int points)
{
    return QStringLiteral("Виконано правильно завдань: ") + QString::number(solvedCount)
           + QStringLiteral("                Набрано балів: ") + QString::number(points);
}

SheetTotals MakeTotals(const TestRun &run, const QString &solvedMap, int lastMaxPoints)
{
    SheetTotals totals;
    totals.MaxPoints = lastMaxPoints;
    if (const std::optional<int> max = SectionMaxPoints(run.SectionNumber)) {
        totals.MaxPoints = *max;
        totals.Line1 = TotalsLine1(run.TaskCount, *max);
    }
    totals.SolvedCount = CountSolved(solvedMap, usableTaskCount(run));
    totals.Points = ScorePoints(run, solvedMap);
    totals.Line2 = TotalsLine2(totals.SolvedCount, totals.Points);
    return totals;
}
