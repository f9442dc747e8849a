#include "core/checking/Checking.h"

#include "core/sections/Sections.h"
#include "core/text/Numbers.h"
#include "core/exam/TestRun.h"

#include <algorithm>

namespace {

// A character of a text by 1-based position; beyond the end it is blank.
QChar charAt(const QString &text, int position)
{
    return position >= 1 && position <= text.size() ? text.at(position - 1) : QChar(u' ');
}

} // namespace

bool sameText(const QString &a, const QString &b)
{
    return a == b;
}

bool CheckOutcome::solved() const
{
    return Word == CorrectWord;
}

QList<CheckOutcome> checkAnswers(const TestRun &run, SolvedMap &solvedMap)
{
    solvedMap = solvedMap.normalised();
    QList<CheckOutcome> outcomes;
    const int n = run.usableTaskCount();
    for (int task = 1; task <= n; ++task) {
        if (solvedMap.isSolved(task))
            continue;
        const TaskSlot &slot = run.slot(task);
        CheckOutcome outcome{task, trimBlanks(slot.GivenAnswer), trimBlanks(slot.AnswerKey), WrongWord};
        if (sameText(outcome.Given, outcome.Key)) {
            outcome.Word = CorrectWord;
            solvedMap.markSolved(task);
        }
        outcomes.append(outcome);
    }
    return outcomes;
}

int matchingRowPoints(const QString &given, const QString &key)
{
    // Each row is its own one-character answer; a blank row of the key is
    // matched by a blank row of the answer, except in row 5, which a four-row
    // task leaves blank on both sides and must not earn a point for.
    int points = 0;
    for (int row = 1; row <= 5; ++row) {
        const QString g = trimBlanks(QString(charAt(given, 2 * row - 1)));
        const QString k = trimBlanks(QString(charAt(key, 2 * row - 1)));
        if (!sameText(g, k))
            continue;
        if (row == 5 && g.isEmpty())
            continue;
        ++points;
    }
    return points;
}

int scorePoints(const TestRun &run, const SolvedMap &solvedMap)
{
    int points = 0;
    const int n = run.usableTaskCount();
    for (int task = 1; task <= n; ++task) {
        const TaskSlot &slot = run.slot(task);
        if (slot.Kind == u"t")
            points += solvedMap.isSolved(task) ? 1 : 0;
        else if (slot.Kind == u"v")
            points += solvedMap.isSolved(task) ? 4 : 0;
        else if (slot.Kind == u"s")
            points += matchingRowPoints(slot.GivenAnswer, slot.AnswerKey);
    }
    return points;
}

std::optional<int> sectionMaxPoints(int section)
{
    if (const SectionFacts *facts = Sections::find(section))
        return facts->maxPoints;
    return std::nullopt;
}

QString totalsLine1(const QString &taskCountText, int maxPoints)
{
    return QStringLiteral("На тестуванні було подано завдань: ") + taskCountText
           + QStringLiteral("   Максимальна кількість балів: ") + QString::number(maxPoints);
}

QString totalsLine2(int solvedCount, int points)
{
    return QStringLiteral("Виконано правильно завдань: ") + QString::number(solvedCount)
           + QStringLiteral("                Набрано балів: ") + QString::number(points);
}

SheetTotals makeTotals(const TestRun &run, const SolvedMap &solvedMap, int lastMaxPoints)
{
    SheetTotals totals;
    totals.MaxPoints = lastMaxPoints;
    if (const std::optional<int> max = sectionMaxPoints(run.SectionNumber)) {
        totals.MaxPoints = *max;
        totals.Line1 = totalsLine1(run.TaskCount, *max);
    }
    totals.SolvedCount = solvedMap.solvedAmong(run.usableTaskCount());
    totals.Points = scorePoints(run, solvedMap);
    totals.Line2 = totalsLine2(totals.SolvedCount, totals.Points);
    return totals;
}
