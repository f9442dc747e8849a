#include "core/content/Credits.h"

#include "core/content/TextFile.h"

namespace Credits {

namespace {

QString trimmed(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

QString problemAt(int lineNumber, const QString &what)
{
    return QStringLiteral("рядок %1: %2").arg(lineNumber).arg(what);
}

QString roomText(int room)
{
    if (room == 1)
        return QStringLiteral("одного запису");
    if (room == 2)
        return QStringLiteral("двох записів");
    return QStringLiteral("%1 записів").arg(room);
}

} // namespace

Parsed parse(const QStringList &lines)
{
    Parsed result;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString line = trimmed(lines.at(i));
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            result.problems.append(problemAt(number, QStringLiteral("немає ключа (group, name або about).")));
            continue;
        }
        const QString key = trimmed(line.left(colon)).toLower();
        const QString value = trimmed(line.mid(colon + 1));
        if (key != u"group" && key != u"name" && key != u"about") {
            result.problems.append(problemAt(number, QStringLiteral("невідомий ключ «%1».").arg(key)));
            continue;
        }
        if (value.isEmpty()) {
            result.problems.append(problemAt(number, QStringLiteral("«%1:» без тексту.").arg(key)));
            continue;
        }
        if (key == u"group") {
            result.groups.append(Group{value, {}});
        } else if (key == u"name") {
            if (result.groups.isEmpty()) {
                result.problems.append(problemAt(number, QStringLiteral("ім'я стоїть перед першою групою.")));
                continue;
            }
            result.groups.last().entries.append(Entry{value, {}});
        } else {
            if (result.groups.isEmpty() || result.groups.last().entries.isEmpty()) {
                result.problems.append(problemAt(number, QStringLiteral("опис стоїть перед іменем.")));
                continue;
            }
            QString &about = result.groups.last().entries.last().about;
            about = about.isEmpty() ? value : about + u' ' + value;
        }
    }
    return result;
}

const QStringList &defaultHeadings()
{
    static const QStringList headings{QStringLiteral("Під загальною редакцією"), QStringLiteral("Автор"),
                                      QStringLiteral("Педагогічний дизайн"), QStringLiteral("Експерт-тестолог")};
    return headings;
}

Arranged arrange(const Parsed &parsed)
{
    Arranged result;
    result.problems = parsed.problems;
    if (parsed.groups.isEmpty()) {
        for (int g = 0; g < GroupCount; ++g)
            result.slots[std::size_t(g)] = Slot{true, defaultHeadings().at(g), {}};
        result.slots[0].entries.append(Entry{NotFoundLine, {}});
        return result;
    }
    for (int g = 0; g < parsed.groups.size(); ++g) {
        const Group &group = parsed.groups.at(g);
        if (g >= GroupCount) {
            result.problems.append(QStringLiteral("група «%1» не вміщується у вікні: їх може бути лише %2.")
                                       .arg(group.heading)
                                       .arg(GroupCount));
            continue;
        }
        const int room = EntriesPerGroup[std::size_t(g)];
        Slot &slot = result.slots[std::size_t(g)];
        slot.shown = true;
        slot.heading = group.heading;
        slot.entries = group.entries.mid(0, room);
        if (group.entries.size() > room)
            result.problems.append(QStringLiteral("у групі «%1» місце лише для %2, решту не показано.")
                                       .arg(group.heading)
                                       .arg(roomText(room)));
    }
    return result;
}

Arranged load(const ContentRoot &root)
{
    const Result<TextLines> lines = TextFile::read(root, FilePath);
    if (!lines)
        return arrange(Parsed{});
    return arrange(parse(lines->all()));
}

} // namespace Credits
