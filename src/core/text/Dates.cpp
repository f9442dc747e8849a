#include "core/text/Dates.h"

#include <QDate>
#include <QLocale>

QString todayText()
{
    // The system's short date, with the year in full: a two-digit year reads
    // badly on a report for a teacher.
    // A machine with no regional settings at all gets the Ukrainian date.
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Ukrainian, QLocale::Ukraine);
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(QDate::currentDate(), format);
}
