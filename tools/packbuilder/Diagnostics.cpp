#include "Diagnostics.h"

QString countOf(int n, const QString &one, const QString &few, const QString &many)
{
    const int lastTwo = n % 100;
    const int last = n % 10;
    const QString &word = (last == 1 && lastTwo != 11)                                 ? one
                          : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) ? few
                                                                                       : many;
    return QStringLiteral("%1 %2").arg(n).arg(word);
}

QString SourcePlace::text() const
{
    QString where = file;
    if (task > 0)
        where += QStringLiteral(", завдання %1").arg(task);
    if (line > 0)
        where += QStringLiteral(" (рядок %1)").arg(line);
    return where;
}

void Diagnostics::refuse(const SourcePlace &place, const QString &reason)
{
    m_refusals.append(place.text() + QStringLiteral(": ") + reason);
}

void Diagnostics::warn(const SourcePlace &place, const QString &reason)
{
    m_warnings.append(place.text() + QStringLiteral(": ") + reason);
}
