// The work report against the least any report through LibreOffice costs:
// starting a private office, loading the template, saving it as RTF and
// ending the office. What the report adds on top is the filling in, the
// reopening of the saved file and closing documents.

#include "Bench.h"

#include "OfficeFixture.h"
#include "core/text/Cp1251.h"
#include "office/LibreOfficeBridge.h"
#include "core/report/WorkReport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The real office for everything but the print dialog, which would wait for
// a student.
class WithoutPrintDialog final : public WordBridge {
public:
    explicit WithoutPrintDialog(WordBridge &word) : m_word(word) {}
    bool StartWord() noexcept override { return m_word.StartWord(); }
    bool SetWordVisible(bool visible) noexcept override { return m_word.SetWordVisible(visible); }
    bool OpenDocument(const QString &path) noexcept override { return m_word.OpenDocument(path); }
    bool MoveSelectionToStart() noexcept override { return m_word.MoveSelectionToStart(); }
    bool ReplaceFirst(const QString &search, const QString &replacement) noexcept override
    {
        return m_word.ReplaceFirst(search, replacement);
    }
    bool AppendText(const QString &text) noexcept override { return m_word.AppendText(text); }
    bool SaveDocumentAs(const QString &path) noexcept override { return m_word.SaveDocumentAs(path); }
    bool CloseDocument() noexcept override { return m_word.CloseDocument(); }
    bool QuitWord() noexcept override { return m_word.QuitWord(); }
    bool ShowPrintDialog() noexcept override { return true; }

private:
    WordBridge &m_word;
};

void benchReport()
{
    QTemporaryDir dir;
    const QString program = dir.path();
    const QString templatePath = program + QStringLiteral("/sourcer/zvit.doc");
    QDir().mkpath(program + QStringLiteral("/sourcer/9"));
    QDir().mkpath(program + QStringLiteral("/report"));
    {
        TestOffice office;
        if (!office.start() || !OfficeFixture::makeReportTemplate(office, templatePath)) {
            QTextStream(stdout) << "report: LibreOffice could not make the template; skipped\n";
            return;
        }
        office.quit();
    }
    OfficeFixture::writeFile(program + QStringLiteral("/sourcer/9/s_1.txt"),
                             *Cp1251::encode(QStringLiteral("Рекомендації вчителя:\r\nПовторіть правила.\r\n")));

    WorkReportValues values;
    values.SectionNumber = 9;
    values.TaskCount = QStringLiteral("40");
    values.Surname = QStringLiteral("Прізвище");
    values.GivenName = QStringLiteral("Ім'я");
    values.Patronymic = QStringLiteral("Побатькові");
    values.SolvedCount = 37;
    values.Points = 55;
    values.FirstFinishCorrections = 3;
    values.LastTestTime = QStringLiteral("0:41:07");
    values.WorkClockText = QStringLiteral("1:02:33");
    values.SolvedRecord = QStringLiteral("1111011111111111111101111111111011111111") + QString(60, u'0');
    values.Today = QStringLiteral("21.12.2025");
    values.ProgramFolder = program;
    values.Content = ContentRoot(program);

    constexpr int Repeats = 5;
    const QString roundTripFile = program + QStringLiteral("/report/round-trip.rtf");
    bool allMade = true;
    const double floorMs = Bench::medianMs(Repeats, [&] {
        LibreOfficeBridge office;
        allMade = office.StartWord() && office.OpenDocument(templatePath) && office.SaveDocumentAs(roundTripFile)
                  && office.QuitWord() && allMade;
    });
    const double reportMs = Bench::medianMs(Repeats, [&] {
        LibreOfficeBridge office;
        WithoutPrintDialog word(office);
        allMade = writeWorkReport(word, values).ok() && allMade;
    });
    if (!allMade || !QFileInfo::exists(program + QStringLiteral("/report/") + reportFileName(values)))
        QTextStream(stdout) << "report: a run did not complete; the times below are not comparable\n";
    Bench::report(QStringLiteral("work report (start, fill, save, reopen, quit)"), reportMs,
                  QStringLiteral("start, load, save as RTF, quit"), floorMs);
}

const Bench::Registrar registrar(QStringLiteral("report"), benchReport);

} // namespace
