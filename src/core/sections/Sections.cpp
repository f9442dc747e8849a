#include "core/sections/Sections.h"

#include <QDate>
#include <QLocale>

QString SectionTitle(int sectionNumber)
{
    switch (sectionNumber) {
    case 1: return QStringLiteral("Фонетика. Графіка. Орфоепія. Орфографія.");
    case 2: return QStringLiteral("Лексикологія. Фразеологія.");
    case 3: return QStringLiteral("Морфологія.");
    case 4: return QStringLiteral("Синтаксис. Пунктуація.");
    case 5: return QStringLiteral("Лінгвістика тексту. Стилістика. Розвиток мовлення.");
    case 9: return QStringLiteral("Контрольний тест");
    default: return {};
    }
}

QString SectionCaption(int sectionNumber, const QString &surname, const QString &name,
                       const QString &patronymic, bool prefixForControlTest)
{
    const QString prefix = sectionNumber == 9 && !prefixForControlTest ? QString() : QStringLiteral("Розділ: ");
    return prefix + SectionTitle(sectionNumber) + QString(23, u' ') + surname + u' ' + name + u' ' + patronymic;
}

QString TodayText()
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
