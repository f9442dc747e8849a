#include "core/report/WorkReport.h"

#include "core/sections/Sections.h"
#include "core/checking/Checking.h"
#include "core/content/TextFile.h"
#include "core/text/Numbers.h"
#include "core/report/ReportPlace.h"
#include "core/report/WordBridge.h"
#include "core/exam/TestRun.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A well-formed template answers the first attempt; further attempts only
// help an office that stumbled once, and more of them would only make a
// broken template or a dead office keep the student waiting.
constexpr int Attempts = 3;

const QString TemplateFile = QStringLiteral("sourcer\\zvit.doc");

bool unsafeInFileName(QChar c)
{
    // Also the C1 controls (U+0080 … U+009F), which no file manager shows.
    return c.category() == QChar::Other_Control || QStringView(u"<>:\"|?*/\\").contains(c);
}

// Marks that change the direction text is drawn in: in a file name they
// make "…exe.rtf" read as something else.
bool bidirectionalControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C;
}

// Whole characters only: a surrogate pair goes as one.
void chopLastCharacter(QString &text)
{
    text.chop(1);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
}

QString safeForFileName(QString text)
{
    text.removeIf(bidirectionalControl);
    for (QChar &c : text) {
        if (unsafeInFileName(c))
            c = u'_';
    }
    return text;
}

// Found the way content files are: a pack made on Windows may spell the
// names in another case.
QString programPath(const WorkReportValues &values, const QString &windowsPath)
{
    const ContentRoot program(values.ProgramFolder);
    Result<QString> found = program.locate(windowsPath);
    if (found)
        return found.value();
    return program.base() + u'/' + QString(windowsPath).replace(u'\\', u'/');
}

// Replaces the first occurrence of a placeholder, or adds a piece at the end,
// with a bounded number of attempts.
class Filler {
public:
    explicit Filler(WordBridge &word) : m_word(word) {}

    bool fill(const QString &placeholder, const QString &text)
    {
        m_word.MoveSelectionToStart();
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            if (m_word.ReplaceFirst(placeholder, text))
                return true;
        }
        return false;
    }

    bool add(const QString &text)
    {
        m_word.MoveSelectionToStart();
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            if (m_word.AppendText(text))
                return true;
        }
        return false;
    }

private:
    WordBridge &m_word;
};

Failure notFilled(const QString &placeholder)
{
    return {TemplateFile, QStringLiteral("поле «%1» не вдалося заповнити — його немає в шаблоні або LibreOffice "
                                         "перестав відповідати. Звіт про роботу не створено.")
                              .arg(placeholder)};
}

Failure notAdded(const QString &piece)
{
    return {{},
            QStringLiteral("До звіту про роботу не вдалося дописати %1: LibreOffice перестав "
                           "відповідати. Звіт не створено.")
                .arg(piece)};
}

// Steps from filling the opened template to saving the report and closing it.
Status fillAndSave(WordBridge &word, WorkReportValues &values, const QString &reportFile)
{
    Filler filler(word);
    const int section = values.SectionNumber;
    const SectionFacts *facts = Sections::find(section);
    const bool thematic = facts && facts->report == ReportKind::Thematic;
    const bool control = facts && facts->report == ReportKind::Control;

    using Fills = std::vector<std::pair<QString, QString>>;
    Fills head{
        {QStringLiteral("#data#"), values.Today},
        {QStringLiteral("#fio#"), values.Surname + u' ' + values.GivenName + u' ' + values.Patronymic},
    };
    if (thematic)
        head.emplace_back(QStringLiteral("#pidg#"), QStringLiteral("тематична підготовка"));
    else if (control)
        head.emplace_back(QStringLiteral("#pidg#"), QStringLiteral("контроль підготовки"));
    head.emplace_back(QStringLiteral("#tema#"),
                      thematic ? QStringLiteral("Тема: ") + sectionTitle(section) : sectionTitle(section));
    head.emplace_back(QStringLiteral("#vsego#"), values.TaskCount);
    for (const auto &[placeholder, text] : head) {
        if (!filler.fill(placeholder, text))
            return notFilled(placeholder);
    }

    if (const std::optional<int> maximum = sectionMaxPoints(section))
        values.MaxPoints = *maximum;
    const Fills numbers{
        {QStringLiteral("#prav#"), QString::number(values.SolvedCount)},
        {QStringLiteral("#max#"), QString::number(values.MaxPoints)},
        {QStringLiteral("#bal#"), QString::number(values.Points)},
        {QStringLiteral("#pravka#"), QString::number(values.FirstFinishCorrections)},
        {QStringLiteral("#chastest#"), values.LastTestTime},
        {QStringLiteral("#chas#"), values.WorkClockText},
    };
    for (const auto &[placeholder, text] : numbers) {
        if (!filler.fill(placeholder, text))
            return notFilled(placeholder);
    }

    const QString povtor = QStringLiteral("#povtor#");
    if (control) {
        if (!filler.fill(povtor, QStringLiteral("Результати тестування за розділами:")))
            return notFilled(povtor);
        for (const SummaryArea &area : facts->summaryAreas) {
            const auto solved = std::count_if(area.tasks.begin(), area.tasks.end(),
                                              [&](int task) { return values.SolvedRecord.isSolved(task); });
            if (!filler.add(area.line + QString::number(solved) + u'\n'))
                return notAdded(QStringLiteral("рядок «%1»").arg(area.line.section(u':', 0, 0).trimmed()));
        }
    } else if (thematic) {
        const std::optional<int> taskCount = Numbers::wholeNumber(values.TaskCount);
        if (taskCount.value_or(0) == values.SolvedCount) {
            if (!filler.fill(povtor, QStringLiteral("Відмінно! Ви відповіли на всі питання правильно. Ви гарно "
                                                    "підготовлені до зовнішнього незалежного оцінювання.")))
                return notFilled(povtor);
        } else {
            if (!filler.fill(povtor, QStringLiteral("Необхідно повторити наступні питання:")))
                return notFilled(povtor);
            for (int task = 1; task <= std::clamp(taskCount.value_or(0), 0, MaxTasks); ++task) {
                if (values.SolvedRecord.isSolved(task))
                    continue;
                const QString topic = values.RevisionTopics.value(task - 1);
                if (!filler.add(QStringLiteral("До завдання № %1: %2\n").arg(task).arg(topic)))
                    return notAdded(QStringLiteral("рядок «До завдання № %1»").arg(task));
            }
        }
    }

    if (!filler.add(QStringLiteral(" \n")))
        return notAdded(QStringLiteral("порожній рядок перед підписом керівника"));
    if (!filler.add(QStringLiteral("        Підпис керівника __________________________\n\n")))
        return notAdded(QStringLiteral("рядок для підпису керівника"));

    const QString closingFile = QStringLiteral("sourcer\\%1\\s_1.txt").arg(section);
    Result<TextLines> closing = TextFile::read(values.Content, closingFile);
    if (!closing) {
        const Failure &failure = closing.failure();
        return Failure{failure.file,
                       failure.reason + QStringLiteral(" Звіт про роботу не збережено й не надруковано.")};
    }
    for (int line = 1; line <= closing->count(); ++line) {
        if (!filler.add(closing->line(line) + u'\n'))
            return notAdded(QStringLiteral("рядок %1 заключного тексту (файл «%2»)").arg(line).arg(closingFile));
    }

    // Whether the save worked shows in the reopening that follows.
    word.SaveDocumentAs(reportFile);
    word.CloseDocument();
    return {};
}

} // namespace

void WorkReportValues::takeFromRun(const TestRun &run)
{
    SectionNumber = run.SectionNumber;
    TaskCount = run.TaskCount;
    RevisionTopics.clear();
    for (int task = 1; task <= MaxTasks; ++task)
        RevisionTopics.append(run.slot(task).RevisionTopic);
}

QString reportFileName(const WorkReportValues &values)
{
    QString name = safeForFileName(values.Surname + values.GivenName + values.Patronymic);
    // A leading dot would hide the file from the student's file manager.
    for (qsizetype i = 0; i < name.size() && name.at(i) == u'.'; ++i)
        name[i] = u'_';
    // A date format such as dd/MM/yyyy would otherwise make folders.
    QString date = values.Today;
    date.replace(u'/', u'-').replace(u'\\', u'-');
    date = safeForFileName(date);
    QString tail = QStringLiteral("-(%1)-%2.rtf").arg(values.SectionNumber).arg(date);

    // A file name holds at most 255 bytes; a very long name gives way first,
    // then (a date format of the teacher's own) the date.
    constexpr qsizetype MaxNameBytes = 255;
    const auto tooLong = [&] { return (name + tail).toUtf8().size() > MaxNameBytes; };
    while (!name.isEmpty() && tooLong())
        chopLastCharacter(name);
    while (!date.isEmpty() && tooLong()) {
        chopLastCharacter(date);
        tail = QStringLiteral("-(%1)-%2.rtf").arg(values.SectionNumber).arg(date);
    }
    return name + tail;
}

namespace {

Failure officeDidNotStart()
{
    return {{},
            QStringLiteral("Звіт не створено: не вдалося запустити LibreOffice Writer. Установіть LibreOffice "
                           "Writer (пакет «libreoffice-writer») або перевірте, що він запускається, і спробуйте "
                           "ще раз.")};
}

// The template could not be opened: missing, or the office could not read it.
Failure templateNotOpened(const WorkReportValues &values, bool earlierOffered)
{
    const QFileInfo file(programPath(values, TemplateFile));
    const QString why = file.isFile() ? QStringLiteral("LibreOffice не зміг його відкрити. Замініть файл zvit.doc "
                                                       "у папці sourcer справним шаблоном.")
                                      : QStringLiteral("його немає. Поверніть файл zvit.doc у папку sourcer.");
    const QString outcome = earlierOffered ? QStringLiteral(" Звіт не оновлено: до друку запропоновано звіт, "
                                                            "збережений раніше.")
                                           : QStringLiteral(" Звіт не створено.");
    return {TemplateFile, QStringLiteral("шаблон звіту не відкрито: ") + why + outcome};
}

Failure notSaved(const QString &reportFile)
{
    return {{},
            QStringLiteral("Звіт не збережено у файл «%1»: LibreOffice не зміг його записати. Звіт не "
                           "надруковано.")
                .arg(QDir::toNativeSeparators(reportFile))};
}

Failure notPrinted(const QString &reportFile)
{
    return {{},
            QStringLiteral("Звіт збережено у файл «%1», але надіслати його на друк не вдалося. Перевірте "
                           "принтер і роздрукуйте цей файл.")
                .arg(QDir::toNativeSeparators(reportFile))};
}

} // namespace

Status writeWorkReport(WordBridge &word, WorkReportValues &values)
{
    values.SavedElsewhere.clear();
    if (!word.StartWord())
        return officeDidNotStart();
    word.SetWordVisible(false);

    const Result<ReportPlace> place = chooseReportPlace(values.ReportRoot, values.FallbackFolder,
                                                        reportFileName(values));
    if (!place) {
        word.QuitWord();
        return place.failure();
    }
    const QString &reportFile = place->file;

    const bool templateOpened = word.OpenDocument(programPath(values, TemplateFile));
    if (templateOpened) {
        Status filled = fillAndSave(word, values, reportFile);
        if (!filled) {
            word.QuitWord();
            return filled;
        }
    }

    // Also when the template could not be opened: a report saved earlier
    // under the same name is still offered.
    const bool reopened = word.OpenDocument(reportFile);
    bool printed = true;
    if (reopened) {
        printed = word.ShowPrintDialog();
        word.CloseDocument();
    }
    word.QuitWord();

    if (!templateOpened)
        return templateNotOpened(values, reopened);
    if (!reopened)
        return notSaved(reportFile);
    if (!place->passedOver.isEmpty())
        values.SavedElsewhere = reportFile;
    if (!printed)
        return notPrinted(reportFile);
    return {};
}
