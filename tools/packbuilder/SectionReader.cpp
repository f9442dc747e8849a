#include "SectionReader.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <yaml-cpp/yaml.h>

namespace SectionReader {

QString cleanText(const QString &text)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    QStringList lines = unified.split(u'\n');
    for (QString &line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        line.truncate(end);
    }
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty()) {
        // A leading blank on the first line only is a slip, not indentation.
        lines.first() = lines.first().trimmed();
    }
    return lines.join(u'\n');
}

namespace {

QString quoted(const QString &name)
{
    return QStringLiteral("«%1»").arg(name);
}

int lineOf(const YAML::Node &node)
{
    const YAML::Mark mark = node.Mark();
    return mark.is_null() ? 0 : mark.line + 1;
}

// Reads the fields of one YAML mapping, reporting each problem at its place.
class FieldReader {
public:
    FieldReader(const YAML::Node &map, SourcePlace place, Diagnostics &diagnostics)
        : m_map(map), m_place(std::move(place)), m_diagnostics(diagnostics)
    {
    }

    bool ok() const { return m_ok; }
    const SourcePlace &place() const { return m_place; }
    void setTask(int task) { m_place.task = task; }

    void refuse(const QString &reason, int line = 0)
    {
        SourcePlace at = m_place;
        if (line > 0)
            at.line = line;
        m_diagnostics.refuse(at, reason);
        m_ok = false;
    }

    // Fields the format does not know are usually misspelt known ones.
    void onlyKnown(const QStringList &known)
    {
        QSet<QString> seen;
        for (auto it = m_map.begin(); it != m_map.end(); ++it) {
            const QString name = QString::fromStdString(it->first.Scalar());
            if (seen.contains(name))
                refuse(QStringLiteral("поле %1 записано двічі.").arg(quoted(name)), lineOf(it->first));
            seen.insert(name);
            if (!known.contains(name))
                refuse(QStringLiteral("невідоме поле %1; можливі поля: %2.")
                           .arg(quoted(name), known.join(QStringLiteral(", "))),
                       lineOf(it->first));
        }
    }

    bool has(const char *name) const { return bool(m_map[name]); }

    YAML::Node node(const char *name) const { return m_map[name]; }

    std::optional<QString> text(const char *name, const QString &what, bool oneLine)
    {
        const YAML::Node value = m_map[name];
        const QString field = QString::fromLatin1(name);
        if (!value) {
            refuse(QStringLiteral("немає поля %1 (%2).").arg(quoted(field), what));
            return std::nullopt;
        }
        if (!value.IsScalar() && !value.IsNull()) {
            refuse(QStringLiteral("поле %1 (%2) має бути текстом.").arg(quoted(field), what), lineOf(value));
            return std::nullopt;
        }
        const QString cleaned = value.IsNull() ? QString() : cleanText(QString::fromStdString(value.Scalar()));
        if (cleaned.trimmed().isEmpty()) {
            refuse(QStringLiteral("поле %1 (%2) порожнє.").arg(quoted(field), what), lineOf(value));
            return std::nullopt;
        }
        if (oneLine && cleaned.contains(u'\n')) {
            refuse(QStringLiteral("поле %1 (%2) має бути одним рядком.").arg(quoted(field), what), lineOf(value));
            return std::nullopt;
        }
        return cleaned;
    }

    std::optional<int> number(const char *name, const QString &what)
    {
        const std::optional<QString> value = text(name, what, true);
        if (!value)
            return std::nullopt;
        bool isNumber = !value->isEmpty();
        for (QChar c : *value)
            isNumber = isNumber && c >= u'0' && c <= u'9';
        if (!isNumber || value->size() > 6) {
            refuse(QStringLiteral("поле %1 (%2) має бути цілим числом, а не «%3».")
                       .arg(quoted(QString::fromLatin1(name)), what, *value),
                   lineOf(m_map[name]));
            return std::nullopt;
        }
        return value->toInt();
    }

    std::optional<QStringList> list(const char *name, const QString &what)
    {
        const YAML::Node value = m_map[name];
        const QString field = QString::fromLatin1(name);
        if (!value) {
            refuse(QStringLiteral("немає поля %1 (%2).").arg(quoted(field), what));
            return std::nullopt;
        }
        if (!value.IsSequence() || value.size() == 0) {
            refuse(QStringLiteral("поле %1 (%2) має бути непорожнім списком, пункт за пунктом "
                                  "з рисочкою «- ».")
                       .arg(quoted(field), what),
                   lineOf(value));
            return std::nullopt;
        }
        QStringList items;
        bool good = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const YAML::Node item = value[i];
            const QString cleaned = item.IsScalar() ? cleanText(QString::fromStdString(item.Scalar())) : QString();
            if (!item.IsScalar() || cleaned.trimmed().isEmpty()) {
                refuse(QStringLiteral("пункт %1 поля %2 (%3) порожній або не є текстом.")
                           .arg(i + 1)
                           .arg(quoted(field), what),
                       lineOf(item));
                good = false;
                continue;
            }
            if (cleaned.contains(u'\n')) {
                refuse(
                    QStringLiteral("пункт %1 поля %2 (%3) має бути одним рядком.").arg(i + 1).arg(quoted(field), what),
                    lineOf(item));
                good = false;
                continue;
            }
            items.append(cleaned);
        }
        if (!good)
            return std::nullopt;
        return items;
    }

    // A field the task's kind does not use would be silently lost.
    void absent(const char *name, const QString &kindName)
    {
        if (m_map[name])
            refuse(
                QStringLiteral("поле %1 не буває в завданні виду %2.").arg(quoted(QString::fromLatin1(name)), kindName),
                lineOf(m_map[name]));
    }

private:
    const YAML::Node &m_map;
    SourcePlace m_place;
    Diagnostics &m_diagnostics;
    bool m_ok = true;
};

std::optional<AnswerKind> kindNamed(const QString &name)
{
    if (name == QLatin1String("single"))
        return AnswerKind::Single;
    if (name == QLatin1String("multiple"))
        return AnswerKind::Multiple;
    if (name == QLatin1String("grid"))
        return AnswerKind::Grid;
    if (name == QLatin1String("typed"))
        return AnswerKind::Typed;
    return std::nullopt;
}

TaskSource readTask(const YAML::Node &node, const QString &file, int position, Diagnostics &diagnostics)
{
    TaskSource task;
    task.line = lineOf(node);
    if (!node.IsMap()) {
        diagnostics.refuse({file, 0, task.line},
                           QStringLiteral("%1-й пункт списку tasks не є завданням (очікуються поля "
                                          "number, kind, layout …).")
                               .arg(position));
        task.readable = false;
        return task;
    }
    FieldReader fields(node, {file, 0, task.line}, diagnostics);
    if (const std::optional<int> number = fields.number("number", QStringLiteral("номер завдання"))) {
        task.number = *number;
        fields.setTask(*number);
    }
    fields.onlyKnown({QStringLiteral("number"), QStringLiteral("kind"), QStringLiteral("layout"),
                      QStringLiteral("heading"), QStringLiteral("wording"), QStringLiteral("options"),
                      QStringLiteral("rows"), QStringLiteral("columns"), QStringLiteral("key"),
                      QStringLiteral("mistake_title"), QStringLiteral("revision_topic"), QStringLiteral("theory")});

    if (const std::optional<QString> kind = fields.text("kind", QStringLiteral("вид відповіді"), true)) {
        if (const std::optional<AnswerKind> known = kindNamed(*kind)) {
            task.kind = *known;
            if (task.kind == AnswerKind::Grid) {
                fields.absent("options", *kind);
                if (auto rows = fields.list("rows", QStringLiteral("рядки 1, 2 … ліворуч")))
                    task.rows = *rows;
                if (auto columns = fields.list("columns", QStringLiteral("стовпці А, Б … праворуч")))
                    task.columns = *columns;
            } else if (task.kind == AnswerKind::Typed) {
                fields.absent("options", *kind);
                fields.absent("rows", *kind);
                fields.absent("columns", *kind);
            } else {
                fields.absent("rows", *kind);
                fields.absent("columns", *kind);
                if (auto options = fields.list("options", QStringLiteral("варіанти відповіді")))
                    task.options = *options;
            }
        } else {
            fields.refuse(QStringLiteral("невідомий вид відповіді «%1»: має бути single, multiple, "
                                         "grid або typed.")
                              .arg(*kind),
                          lineOf(node["kind"]));
        }
    }
    if (const std::optional<int> layout = fields.number("layout", QStringLiteral("розкладка")))
        task.layout = *layout;
    if (auto heading = fields.text("heading", QStringLiteral("заголовок над малюнком"), true))
        task.heading = *heading;
    if (auto wording = fields.text("wording", QStringLiteral("умова завдання"), false))
        task.wording = *wording;
    if (auto key = fields.text("key", QStringLiteral("правильна відповідь"), true))
        task.key = *key;
    if (auto title = fields.text("mistake_title", QStringLiteral("назва в роботі над помилками"), true))
        task.mistakeTitle = *title;
    if (auto topic = fields.text("revision_topic", QStringLiteral("що повторити"), true))
        task.revisionTopic = *topic;

    const YAML::Node theory = fields.node("theory");
    if (!theory) {
        fields.refuse(QStringLiteral("немає поля «theory» (теоретичний матеріал: title, rule, example)."));
    } else if (!theory.IsMap()) {
        fields.refuse(QStringLiteral("поле «theory» має містити поля title, rule і example."), lineOf(theory));
    } else {
        FieldReader theoryFields(theory, fields.place(), diagnostics);
        theoryFields.onlyKnown({QStringLiteral("title"), QStringLiteral("rule"), QStringLiteral("example")});
        if (auto title = theoryFields.text("title", QStringLiteral("назва теорії"), true))
            task.theoryTitle = *title;
        if (auto rule = theoryFields.text("rule", QStringLiteral("правило"), false))
            task.theoryRule = *rule;
        if (auto example = theoryFields.text("example", QStringLiteral("приклад"), false))
            task.theoryExample = *example;
        if (!theoryFields.ok())
            task.readable = false;
    }
    if (!fields.ok())
        task.readable = false;
    return task;
}

} // namespace

std::optional<SectionSource> read(const QString &path, const QString &shownName, Diagnostics &diagnostics)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        diagnostics.refuse({shownName}, QStringLiteral("файл не вдалося прочитати (%1).").arg(file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) {
        diagnostics.refuse({shownName}, QStringLiteral("файл має бути в кодуванні UTF-8."));
        return std::nullopt;
    }

    YAML::Node root;
    try {
        root = YAML::Load(decoded.toStdString());
    } catch (const YAML::Exception &e) {
        diagnostics.refuse({shownName, 0, e.mark.is_null() ? 0 : e.mark.line + 1},
                           QStringLiteral("це не правильний YAML (%1). Текст, у якому є «: » або « #», "
                                          "чи який починається з лапки, дужки або «-», візьміть у "
                                          "лапки \"…\" або запишіть з нового рядка після «|».")
                               .arg(QString::fromStdString(e.msg)));
        return std::nullopt;
    }
    if (!root.IsMap()) {
        diagnostics.refuse({shownName}, QStringLiteral("файл має містити поля section, time_limit, "
                                                       "closing і tasks."));
        return std::nullopt;
    }

    SectionSource section;
    section.file = shownName;
    FieldReader fields(root, {shownName}, diagnostics);
    fields.onlyKnown({QStringLiteral("section"), QStringLiteral("time_limit"), QStringLiteral("closing"),
                      QStringLiteral("tasks")});
    if (auto number = fields.number("section", QStringLiteral("номер розділу")))
        section.section = *number;
    if (auto limit = fields.text("time_limit", QStringLiteral("час на тест, хвилин"), true))
        section.timeLimit = *limit;
    if (auto closing = fields.text("closing", QStringLiteral("рядки в кінці звіту"), false))
        section.closing = closing->split(u'\n');

    const YAML::Node tasks = root["tasks"];
    if (!tasks) {
        fields.refuse(QStringLiteral("немає поля «tasks» (список завдань)."));
    } else if (!tasks.IsSequence() || tasks.size() == 0) {
        fields.refuse(QStringLiteral("поле «tasks» має бути непорожнім списком завдань."), lineOf(tasks));
    } else {
        for (std::size_t i = 0; i < tasks.size(); ++i)
            section.tasks.push_back(readTask(tasks[i], shownName, int(i) + 1, diagnostics));
    }
    return section;
}

} // namespace SectionReader
