#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The answer sheet's placement written out again, for the tests to hold the
// program to: one group of tasks per item, tasks : panels : shape ("c4" a
// choice of 4 letters, "g53" a grid of 5 rows × 3 letters).
namespace ExpectedSheet {

inline const QMap<int, QString> Cells{
    {1, QStringLiteral("1-30:1-30:c4")},
    {2, QStringLiteral("1-14:1-14:c4 15:37:g54 16:38:g54 17:39:g44 18:40:g54")},
    {3, QStringLiteral("1-16:1-16:c4 17-19:37-39:g54 20-22:40,41,51:g53 23-25:52-54:g54 26:55:g52 27:56:g54")},
    {4, QStringLiteral("1-19:1-19:c4 20:37:g54 21:38:g53 22:39:g54 23:40:g53 24-27:41,51,52,53:g54")},
    {5, QStringLiteral("1-5:1-5:c4 6:37:g53 7-8:38-39:g54 9-17:7-15:c4")},
    {9, QStringLiteral("1-8:1-8:c4 9-26:9-26:c5 27:37:g44 28-32:38-41,51:g54 33-38:31-36:c4 39-40:47-48:c4")},
};

inline const QMap<int, int> FullCount{{1, 30}, {2, 18}, {3, 27}, {4, 27}, {5, 17}, {9, 40}};

// "1-3,7" → 1, 2, 3, 7
inline QList<int> numbers(const QString &list)
{
    QList<int> result;
    for (const QString &item : list.split(u',')) {
        const QStringList ends = item.split(u'-');
        for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n)
            result.append(n);
    }
    return result;
}

struct Cell {
    int task = 0;
    int panel = 0;
    int rows = 1; // 1: a choice cell
    int letters = 4;
};

inline QList<Cell> cellsOf(int section)
{
    QList<Cell> cells;
    for (const QString &group : Cells.value(section).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = group.split(u':');
        const QList<int> tasks = numbers(parts[0]);
        const QList<int> panels = numbers(parts[1]);
        const bool grid = parts[2].startsWith(u'g');
        for (int i = 0; i < tasks.size(); ++i)
            cells.append({tasks[i], panels[i], grid ? parts[2].mid(1, 1).toInt() : 1, parts[2].right(1).toInt()});
    }
    return cells;
}

// The pattern picture of a cell row with `chosen` crossed (−1: none).
inline QString pattern(int letters, int chosen)
{
    QString digits(letters, u'0');
    if (chosen >= 0)
        digits[chosen] = u'1';
    return QStringLiteral("pict\\%1.gif").arg(digits);
}

} // namespace ExpectedSheet
