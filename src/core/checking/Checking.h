#pragma once

#include "core/content/Failure.h"

#include <QList>
#include <QString>

#include <optional>

struct TestRun;

inline constexpr int SolvedMapLength = 100;

// Removes leading and trailing characters with code 32 or less. Unlike
// QString::trimmed() it keeps everything above 32, the no-break space of
// Windows-1251 included, so an answer trims the way its key was written.
QString Trimmed(const QString &text);

// Same length, same characters: no case folding, no look-alike letters. Every
// character of a Windows-1251 text is one UTF-16 unit, so this is byte equality.
bool SameText(const QString &a, const QString &b);

// One task the check compared.
struct CheckOutcome {
    int Task = 0;
    QString Given; // trimmed given answer
    QString Key;   // trimmed key
    QString Word;  // "Верно!" or "Не верно!"
    bool solved() const;
};

// The result words as the sheet lists them.
inline const QString CorrectWord = QStringLiteral("Верно!");
inline const QString WrongWord = QStringLiteral("Не верно!");

// A record read from a damaged file can be short, long or hold stray
// characters. This gives exactly 100 characters: the first 100 of the text,
// '1' kept, anything else read as '0', and '0' added to fill. A stray
// character must not count as solved nor hide a task from work on mistakes.
QString NormalisedSolvedMap(const QString &map);

// The run's TaskCount as the check uses it. A text that is not a whole
// number, or a count the 40 slots cannot hold, stops the activation: the
// window reports the failure and compares nothing.
Result<int> CheckedTaskCount(const TestRun &run);

// Compares tasks 1 … TaskCount not yet marked solved; marks each one that
// matches. The map is normalised first, so it always ends with 100 characters.
// A TaskCount that CheckedTaskCount refuses compares nothing.
QList<CheckOutcome> CheckAnswers(const TestRun &run, QString &solvedMap);

// Positions 1 … n holding '1'; positions beyond the end of the map count as '0'.
int CountSolved(const QString &solvedMap, int n);

// Points of the run, from the map as CheckAnswers left it: "t" 1 and "v" 4
// when solved, "s" one point per matching row, whatever the map says.
int ScorePoints(const TestRun &run, const QString &solvedMap);

// Points of one matching task, from its answer and key as they stand.
int MatchingRowPoints(const QString &given, const QString &key);

// The maximum of a section; nothing for a section the sheet has no layout for.
std::optional<int> SectionMaxPoints(int section);

QString TotalsLine1(const QString &taskCountText, int maxPoints);
QString TotalsLine2(int solvedCount, int points);

// The results shown under the sheet, computed in the order the sheet shows
// them. MaxPoints and line 1 keep their last values for a section without a
// maximum, so the window passes in what it holds.
struct SheetTotals {
    int MaxPoints = 0;
    std::optional<QString> Line1; // nothing: leave the label's text as it is
    int SolvedCount = 0;
    int Points = 0;
    QString Line2;
};

SheetTotals MakeTotals(const TestRun &run, const QString &solvedMap, int lastMaxPoints);
