#include "AnswerKey.h"

#include "Diagnostics.h"

namespace AnswerKey {

namespace {

const QString AllLetters = QStringLiteral("АБВГД");

QString range(const QString &letters)
{
    return letters.size() == 1 ? letters : QStringLiteral("%1–%2").arg(letters.front()).arg(letters.back());
}

// What a teacher most likely typed instead of one of the letters.
QString badLetter(QChar c, const QString &letters)
{
    static const QString latin = QStringLiteral("ABCDEHKMOPTX");
    if (latin.contains(c) || latin.contains(c.toUpper()))
        return QStringLiteral("«%1» — латинська літера; відповідь пишуть кириличними великими літерами %2.")
            .arg(c)
            .arg(range(letters));
    if (AllLetters.contains(c.toUpper()) && c != c.toUpper())
        return QStringLiteral("«%1» — мала літера; пишіть велику «%2».").arg(c).arg(c.toUpper());
    if (AllLetters.contains(c))
        return QStringLiteral("літери «%1» немає серед варіантів цього завдання (%2).").arg(c).arg(range(letters));
    return QStringLiteral("«%1» не є літерою відповіді; можливі літери: %2.").arg(c).arg(range(letters));
}

QString withoutBlanks(const QString &key)
{
    QString letters;
    for (QChar c : key)
        if (!c.isSpace())
            letters.append(c);
    return letters;
}

} // namespace

QString letters(AnswerKind kind, int layout)
{
    switch (kind) {
    case AnswerKind::Single:
    case AnswerKind::Multiple:
        if (layout == 4 || layout == 5)
            return AllLetters.left(layout);
        return {};
    case AnswerKind::Grid:
        if (layout == 44 || layout == 54 || layout == 53 || layout == 52)
            return AllLetters.left(layout % 10);
        return {};
    case AnswerKind::Typed: return {};
    }
    return {};
}

bool layoutKnown(AnswerKind kind, int layout)
{
    if (kind == AnswerKind::Typed)
        return layout == 0;
    return !letters(kind, layout).isEmpty();
}

KeyLine fileLine(AnswerKind kind, int layout, const QString &key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return {{}, QStringLiteral("відповідь порожня.")};
    if (kind == AnswerKind::Typed)
        return {trimmed, {}};

    const QString allowed = letters(kind, layout);
    if (allowed.isEmpty())
        return {{}, QStringLiteral("для такої розкладки відповідь не перевірити.")};
    const QString given = withoutBlanks(trimmed);
    for (QChar c : given)
        if (!allowed.contains(c))
            return {{}, badLetter(c, allowed)};

    switch (kind) {
    case AnswerKind::Single:
        if (given.size() != 1)
            return {{},
                    QStringLiteral("завдання з однією правильною відповіддю має одну літеру, "
                                   "а не «%1».")
                        .arg(trimmed)};
        return {given, {}};
    case AnswerKind::Multiple: {
        QString line(9, u' ');
        for (QChar c : given) {
            const qsizetype box = allowed.indexOf(c);
            if (line.at(2 * box) != u' ')
                return {{}, QStringLiteral("літеру «%1» записано двічі.").arg(c)};
            line[2 * box] = c;
        }
        return {line.trimmed(), {}};
    }
    case AnswerKind::Grid: {
        const int rows = layout / 10;
        if (given.size() != rows)
            return {{},
                    QStringLiteral("таблиця має %1, тож відповідь — %2, по одній на рядок, "
                                   "а в «%3» їх %4.")
                        .arg(countOf(rows, QStringLiteral("рядок"), QStringLiteral("рядки"), QStringLiteral("рядків")),
                             countOf(rows, QStringLiteral("літера"), QStringLiteral("літери"), QStringLiteral("літер")),
                             trimmed)
                        .arg(given.size())};
        QStringList perRow;
        for (QChar c : given)
            perRow.append(QString(c));
        return {perRow.join(u' '), {}};
    }
    case AnswerKind::Typed: break;
    }
    return {trimmed, {}};
}

} // namespace AnswerKey
