// The work report against the least any report through LibreOffice costs:
// the office alone, started on a profile it already made, loading the
// template, storing it as RTF and ending. What the report adds on top is its
// fresh private profile, the connection, the filling in, the reopening of
// the saved file and closing documents; its memory includes this process.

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
    values.ReportRoot = program;
    values.Content = ContentRoot(program);

    // The floor: LibreOffice on its own, on a profile kept from a first
    // start, loads the template, stores it as RTF and quits.
    QTemporaryDir kept;
    const QStringList bareOffice{LibreOfficeBridge::defaultOfficeProgram(),
                                 QStringLiteral("--headless"),
                                 QStringLiteral("--norestore"),
                                 QStringLiteral("--nologo"),
                                 QStringLiteral("--nodefault"),
                                 QStringLiteral("--nolockcheck"),
                                 QStringLiteral("-env:UserInstallation=file://") + kept.path(),
                                 QStringLiteral("--convert-to"),
                                 QStringLiteral("rtf"),
                                 QStringLiteral("--outdir"),
                                 program + QStringLiteral("/report"),
                                 templatePath};
    bool allMade = true;
    std::atomic<pid_t> office{-1};
    const auto convert = [&] {
        const pid_t pid = Bench::spawn(bareOffice, {});
        office = pid;
        const int code = pid > 0 ? Bench::waitExit(pid) : -1;
        if (code != 0)
            qWarning("report: the bare office ended with %d", code);
        allMade = code == 0 && allMade;
        office = -1;
    };
    convert();
    constexpr int Repeats = 5;
    Bench::Measured floor;
    floor.times = Bench::timeRuns(Repeats, convert);
    floor.memory = Bench::peakMemory(office, convert);
    if (!QFileInfo::exists(program + QStringLiteral("/report/zvit.rtf"))) {
        qWarning("report: the bare office stored no RTF");
        allMade = false;
    }

    // As the program makes it: the office in a profile kept between reports.
    QTemporaryDir cache;
    const QString keptProfile = cache.filePath(QStringLiteral("office-profile"));
    const auto makeReport = [&](LibreOfficeBridge &office) {
        WithoutPrintDialog word(office);
        const Status written = writeWorkReport(word, values);
        if (!written)
            qWarning("report: %s", qPrintable(written.failure().text()));
        allMade = written.ok() && allMade;
    };
    const Bench::Measured report = Bench::measure(Repeats, [&] {
        LibreOfficeBridge office;
        office.keepProfileIn(keptProfile);
        makeReport(office);
    });

    // The print click as the student meets it: the office was started while
    // the answer sheet was read, so only filling, saving and printing remain.
    Bench::Measured click;
    for (int i = 0; i < Repeats; ++i) {
        LibreOfficeBridge office;
        office.keepProfileIn(keptProfile);
        if (!office.PrepareWord())
            qWarning("report: the office could not be started ahead");
        const Bench::Times one = Bench::timeRuns(1, [&] { makeReport(office); });
        click.times.ms.push_back(one.ms.front());
    }
    click.memory = report.memory;

    if (!allMade || !QFileInfo::exists(program + QStringLiteral("/report/") + reportFileName(values)))
        QTextStream(stdout) << "report: a run did not complete; the times below are not comparable\n";
    Bench::report(QStringLiteral("work report (start, fill, save, reopen, quit)"), report,
                  QStringLiteral("a bare LibreOffice on a kept profile: load, store as RTF, quit"), floor);
    Bench::report(QStringLiteral("print click to the end of the report, the office started ahead"), click,
                  QStringLiteral("a bare LibreOffice on a kept profile: load, store as RTF, quit"), floor);
}

const Bench::Registrar registrar(QStringLiteral("report"), benchReport);

} // namespace
