#pragma once

#include "core/content/Failure.h"
#include "core/state/SolvedMap.h"
#include "core/text/Trimming.h"

#include <QList>
#include <QString>

#include <optional>

struct TestRun;

// Same length, same characters: no case folding, no look-alike letters. Every
// character of a Windows-1251 text is one UTF-16 unit, so this is byte equality.
bool sameText(const QString &a, const QString &b);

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

// Compares tasks 1 … TaskCount not yet marked solved; marks each one that
// matches. The map is normalised first, so it always ends with 100 characters.
// A TaskCount that ReadTaskCount refuses compares nothing.
QList<CheckOutcome> checkAnswers(const TestRun &run, SolvedMap &solvedMap);

// Points of the run, from the map as CheckAnswers left it: "t" 1 and "v" 4
// when solved, "s" one point per matching row, whatever the map says.
int scorePoints(const TestRun &run, const SolvedMap &solvedMap);

// Points of one matching task, from its answer and key as they stand.
int matchingRowPoints(const QString &given, const QString &key);

// The maximum of a section; nothing for a section the sheet has no layout for.
std::optional<int> sectionMaxPoints(int section);

QString totalsLine1(const QString &taskCountText, int maxPoints);
QString totalsLine2(int solvedCount, int points);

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

SheetTotals makeTotals(const TestRun &run, const SolvedMap &solvedMap, int lastMaxPoints);
