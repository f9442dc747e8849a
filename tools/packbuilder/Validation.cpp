#include "Validation.h"

#include "AnswerKey.h"
#include "PictureStyle.h"

#include "core/text/Cp1251.h"

namespace Validation {

namespace {

constexpr int MaxTasks = 40;

QString describe(TaskShape shape)
{
    if (shape.kind == AnswerKind::Grid)
        return QStringLiteral("таблиця відповідностей %1 × %2 (kind: grid, layout: %3)")
            .arg(shape.layout / 10)
            .arg(shape.layout % 10)
            .arg(shape.layout);
    return QStringLiteral("одна правильна відповідь з %1 (kind: single, layout: %2)")
        .arg(shape.layout)
        .arg(shape.layout);
}

QString kindName(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Single: return QStringLiteral("single");
    case AnswerKind::Multiple: return QStringLiteral("multiple");
    case AnswerKind::Grid: return QStringLiteral("grid");
    case AnswerKind::Typed: return QStringLiteral("typed");
    }
    return {};
}

class TaskChecker {
public:
    TaskChecker(const TaskSource &task, const SourcePlace &place, Diagnostics &diagnostics)
        : m_task(task), m_place(place), m_diagnostics(diagnostics)
    {
    }

    void refuse(const QString &reason) { m_diagnostics.refuse(m_place, reason); }

    void encodable(const QString &text, const QString &what)
    {
        if (const std::optional<QString> foreign = foreignCharacter(text))
            refuse(QStringLiteral("%1: %2").arg(what, *foreign));
    }

    void shapeOnSheet(int section)
    {
        const std::optional<TaskShape> expected = SheetShapes::expected(section, m_task.number);
        if (!expected)
            return; // the section's count check names tasks beyond the sheet
        const TaskShape given{m_task.kind, m_task.layout};
        if (given != *expected)
            refuse(QStringLiteral("на бланку відповідей розділу %1 це завдання — %2, а в джерелі "
                                  "kind: %3, layout: %4.")
                       .arg(section)
                       .arg(describe(*expected), kindName(m_task.kind))
                       .arg(m_task.layout));
    }

    // Returns whether the layout is one the program can show at all.
    bool layoutAndItems()
    {
        if (!AnswerKey::layoutKnown(m_task.kind, m_task.layout)) {
            const QString allowed = m_task.kind == AnswerKind::Grid    ? QStringLiteral("44, 54, 53 або 52")
                                    : m_task.kind == AnswerKind::Typed ? QStringLiteral("0")
                                                                       : QStringLiteral("4 або 5");
            refuse(QStringLiteral("розкладка %1 не буває у завданні виду %2; можливі: %3.")
                       .arg(m_task.layout)
                       .arg(kindName(m_task.kind), allowed));
            return false;
        }
        const QString letters = AnswerKey::letters(m_task.kind, m_task.layout);
        if (m_task.kind == AnswerKind::Single || m_task.kind == AnswerKind::Multiple) {
            if (m_task.options.size() != letters.size())
                refuse(QStringLiteral("розкладка %1 має %2 (%3), а в полі «options» їх %4.")
                           .arg(m_task.layout)
                           .arg(countOf(int(letters.size()), QStringLiteral("варіант"), QStringLiteral("варіанти"),
                                        QStringLiteral("варіантів")),
                                QStringLiteral("%1–%2").arg(letters.front()).arg(letters.back()))
                           .arg(m_task.options.size()));
        }
        if (m_task.kind == AnswerKind::Grid) {
            const int rows = m_task.layout / 10;
            if (m_task.rows.size() != rows)
                refuse(QStringLiteral("таблиця %1 має %2, а в полі «rows» їх %3.")
                           .arg(m_task.layout)
                           .arg(countOf(rows, QStringLiteral("рядок"), QStringLiteral("рядки"),
                                        QStringLiteral("рядків")))
                           .arg(m_task.rows.size()));
            if (m_task.columns.size() != letters.size())
                refuse(QStringLiteral("таблиця %1 має %2 (%3), а в полі «columns» їх %4.")
                           .arg(m_task.layout)
                           .arg(countOf(int(letters.size()), QStringLiteral("стовпець"), QStringLiteral("стовпці"),
                                        QStringLiteral("стовпців")),
                                QStringLiteral("%1–%2").arg(letters.front()).arg(letters.back()))
                           .arg(m_task.columns.size()));
        }
        return true;
    }

    void key()
    {
        const AnswerKey::KeyLine line = AnswerKey::fileLine(m_task.kind, m_task.layout, m_task.key);
        if (!line.problem.isEmpty())
            refuse(QStringLiteral("відповідь (key) «%1»: %2").arg(m_task.key, line.problem));
        else
            encodable(line.line, QStringLiteral("відповідь (key)"));
    }

    void texts()
    {
        encodable(m_task.heading, QStringLiteral("заголовок (heading)"));
        encodable(m_task.mistakeTitle, QStringLiteral("назва (mistake_title)"));
        encodable(m_task.revisionTopic, QStringLiteral("що повторити (revision_topic)"));
        if (m_task.mistakeTitle.size() > MistakeTitleLength)
            refuse(QStringLiteral("назва (mistake_title) «%1» має %2, а список роботи над помилками "
                                  "показує цілими лише %3.")
                       .arg(m_task.mistakeTitle, countOf(int(m_task.mistakeTitle.size()), QStringLiteral("символ"),
                                                         QStringLiteral("символи"), QStringLiteral("символів")))
                       .arg(MistakeTitleLength));
        if (!PictureStyle::headingFits(m_task.heading))
            refuse(QStringLiteral("заголовок (heading) задовгий: над малюнком завдання для нього "
                                  "один рядок завширшки %1 px. Скоротіть його.")
                       .arg(PictureStyle::HeadingWidth));
    }

private:
    const TaskSource &m_task;
    SourcePlace m_place;
    Diagnostics &m_diagnostics;
};

void checkTask(const TaskSource &task, const QString &file, int section, Diagnostics &diagnostics)
{
    TaskChecker checker(task, {file, task.number, task.line}, diagnostics);
    checker.shapeOnSheet(section);
    if (checker.layoutAndItems())
        checker.key();
    checker.texts();
}

} // namespace

std::optional<QString> foreignCharacter(const QString &text)
{
    if (Cp1251::representable(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (Cp1251::representable(character))
            continue;
        const char32_t code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                   : char32_t(text.at(i).unicode());
        return QStringLiteral("символ «%1» (U+%2) не існує в кодуванні Windows-1251, у якому "
                              "програма читає вміст; замініть його.")
            .arg(character, QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
    }
    return QStringLiteral("текст містить символи, яких немає в кодуванні Windows-1251.");
}

void checkSection(const SectionSource &section, int fileSection, bool complete, Diagnostics &diagnostics)
{
    const SourcePlace place{section.file};
    if (section.section != 0 && section.section != fileSection)
        diagnostics.refuse(place, QStringLiteral("у полі «section» стоїть %1, а файл s%2.yaml — розділу %2.")
                                      .arg(section.section)
                                      .arg(fileSection));

    if (!section.timeLimit.isEmpty()) {
        bool digits = section.timeLimit.size() <= 4;
        for (QChar c : section.timeLimit)
            digits = digits && c >= u'0' && c <= u'9';
        if (!digits)
            diagnostics.refuse(place, QStringLiteral("час (time_limit) «%1» має бути цілою кількістю "
                                                     "хвилин, записаною цифрами.")
                                          .arg(section.timeLimit));
        else if (section.timeLimit.toInt() == 0)
            diagnostics.refuse(place, QStringLiteral("час (time_limit) «%1»: на тест потрібна хоча б одна "
                                                     "хвилина.")
                                          .arg(section.timeLimit));
        else if (section.timeLimit.startsWith(u'0'))
            diagnostics.refuse(place, QStringLiteral("час (time_limit) «%1» треба записати без нуля попереду "
                                                     "(інакше годинник тесту ніколи його не досягне).")
                                          .arg(section.timeLimit));
    }
    for (const QString &line : section.closing)
        if (const std::optional<QString> foreign = foreignCharacter(line))
            diagnostics.refuse(place, QStringLiteral("рядки звіту (closing): %1").arg(*foreign));

    const int count = int(section.tasks.size());
    const int cells = SheetShapes::cellCount(fileSection);
    if (count > MaxTasks)
        diagnostics.refuse(place, QStringLiteral("у розділі %1, а тест вміщує не більше %2.")
                                      .arg(countOf(count, QStringLiteral("завдання"), QStringLiteral("завдання"),
                                                   QStringLiteral("завдань")))
                                      .arg(MaxTasks));
    if (count > cells)
        diagnostics.refuse(place, QStringLiteral("у розділі %1, а бланк відповідей розділу %2 має "
                                                 "клітинки лише для %3.")
                                      .arg(countOf(count, QStringLiteral("завдання"), QStringLiteral("завдання"),
                                                   QStringLiteral("завдань")))
                                      .arg(fileSection)
                                      .arg(cells));
    else if (count > 0 && count < cells) {
        const QString reason =
            QStringLiteral("у розділі поки %1 із %2, для яких є клітинки на бланку відповідей; "
                           "найбільша кількість балів на бланку все одно рахує всі %2.")
                .arg(countOf(count, QStringLiteral("завдання"), QStringLiteral("завдання"), QStringLiteral("завдань")))
                .arg(cells);
        if (complete)
            diagnostics.refuse(place, reason);
        else
            diagnostics.warn(place, reason);
    }

    // Each number is compared with the one before it, so that one skipped or
    // repeated number is one message, not one for every task after it.
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        const TaskSource &task = section.tasks.at(std::size_t(i));
        if (task.number != 0 && task.number != previous + 1) {
            const QString reason =
                previous == 0 ? QStringLiteral("перше завдання має номер 1.")
                              : QStringLiteral("після завдання %1 має йти завдання %2: завдання нумерують 1, 2, 3 … "
                                               "по черзі, без пропусків і повторів.")
                                    .arg(previous)
                                    .arg(previous + 1);
            diagnostics.refuse({section.file, task.number, task.line}, reason);
        }
        if (task.number != 0)
            previous = task.number;
        else
            ++previous;
        if (task.readable)
            checkTask(task, section.file, fileSection, diagnostics);
    }
}

} // namespace Validation
