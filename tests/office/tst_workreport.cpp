#include "OfficeFixture.h"

#include "core/text/Cp1251.h"
#include "office/LibreOfficeBridge.h"
#include "core/report/WorkReport.h"
#include "gui/report/BackgroundReport.h"
#include "gui/report/PreparedOffice.h"
#include "core/exam/TestRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>

using namespace OfficeFixture;

namespace {

// Passes every call on to the real office, noting each with its result, and
// lets a test step in before a chosen call (to kill or freeze the office).
class RecordingWord final : public WordBridge {
public:
    explicit RecordingWord(LibreOfficeBridge &office) : m_office(office) {}

    std::function<void(const QString &operation)> beforeCall;
    QStringList calls;
    // The office the last start launched.
    qint64 group = 0;
    QString profile;

    bool StartWord() noexcept override
    {
        const QList<LaunchedOffice> before = runningOffices();
        const bool ok = note(QStringLiteral("StartWord"), [&] { return m_office.StartWord(); });
        if (ok) {
            const LaunchedOffice launched = officeLaunchedSince(before);
            group = launched.group;
            profile = launched.profile;
        }
        return ok;
    }
    bool SetWordVisible(bool visible) noexcept override
    {
        return note(QStringLiteral("SetWordVisible"), [&] { return m_office.SetWordVisible(visible); });
    }
    bool OpenDocument(const QString &path) noexcept override
    {
        return note(QStringLiteral("OpenDocument"), [&] { return m_office.OpenDocument(path); });
    }
    bool MoveSelectionToStart() noexcept override
    {
        return note(QStringLiteral("MoveSelectionToStart"), [&] { return m_office.MoveSelectionToStart(); });
    }
    bool ReplaceFirst(const QString &search, const QString &replacement) noexcept override
    {
        return note(QStringLiteral("ReplaceFirst"), [&] { return m_office.ReplaceFirst(search, replacement); });
    }
    bool AppendText(const QString &text) noexcept override
    {
        return note(QStringLiteral("AppendText"), [&] { return m_office.AppendText(text); });
    }
    bool SaveDocumentAs(const QString &path) noexcept override
    {
        return note(QStringLiteral("SaveDocumentAs"), [&] { return m_office.SaveDocumentAs(path); });
    }
    bool CloseDocument() noexcept override
    {
        return note(QStringLiteral("CloseDocument"), [&] { return m_office.CloseDocument(); });
    }
    bool QuitWord() noexcept override
    {
        return note(QStringLiteral("QuitWord"), [&] { return m_office.QuitWord(); });
    }
    // What the student does in the print dialog; cancels unless told otherwise.
    std::function<void(QPrintDialog *)> inPrintDialog = [](QPrintDialog *dialog) { dialog->reject(); };

    bool ShowPrintDialog() noexcept override
    {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                inPrintDialog(dialog);
                poll->deleteLater();
            }
        });
        poll->start(20);
        return note(QStringLiteral("ShowPrintDialog"), [&] { return m_office.ShowPrintDialog(); });
    }

    // The calls that are not part of filling in, as "name" or "name failed".
    QStringList outline() const
    {
        QStringList result;
        for (const QString &call : calls) {
            if (!call.startsWith(QStringLiteral("ReplaceFirst")) && !call.startsWith(QStringLiteral("AppendText"))
                && !call.startsWith(QStringLiteral("MoveSelectionToStart")))
                result.append(call);
        }
        return result;
    }

private:
    template<typename Call>
    bool note(const QString &operation, Call call)
    {
        if (beforeCall)
            beforeCall(operation);
        const bool ok = call();
        calls.append(ok ? operation : operation + QStringLiteral(" failed"));
        return ok;
    }

    LibreOfficeBridge &m_office;
};

const QStringList ClosingLines{QStringLiteral("Рекомендації вчителя:"), QStringLiteral("Повторіть правила.")};

const QString ControlTestFile = QStringLiteral("ПрізвищеІм'яПобатькові-(9)-21.12.2025.rtf");

QStringList summaryLines(const QList<int> &counts)
{
    const QStringList literals{
        QStringLiteral("Фонетика. Графіка:\t\t\t1 запропоновано, правильних: "),
        QStringLiteral("Лексикологія. Фразеологія:\t\t5 запропоновано, правильних: "),
        QStringLiteral("Морфологія :\t\t\t\t8 запропоновано, правильних: "),
        QStringLiteral("Синтаксис:\t\t\t\t\t7 запропоновано, правильних: "),
        QStringLiteral("Стилістика:\t\t\t\t\t1 запропоновано, правильних: "),
        QStringLiteral("Лінгвістика тексту:\t\t\t\t3 запропоновано, правильних: "),
        QStringLiteral("Орфографія:\t\t\t\t6 запропоновано, правильних: "),
        QStringLiteral("Орфоепія:\t\t\t\t\t2 запропоновано, правильних: "),
        QStringLiteral("Пунктуація:\t\t\t\t\t3 запропоновано, правильних: "),
        QStringLiteral("Розвиток мовлення:\t\t\t4 запропоновано, правильних: "),
    };
    QStringList lines;
    for (qsizetype i = 0; i < literals.size(); ++i)
        lines.append(literals.at(i) + QString::number(counts.at(i)));
    return lines;
}

// The whole filled report, paragraph by paragraph.
QStringList expectedReport(const QString &pidg, const QString &tema, const QString &vsego, int prav, int max,
                           const QStringList &povtor)
{
    return QStringList{
               QStringLiteral("Звіт про роботу"),
               QStringLiteral("Дата: 21.12.2025"),
               QStringLiteral("Учень: Прізвище Ім'я Побатькові"),
               QStringLiteral("Вид роботи: ") + pidg,
               tema,
               QStringLiteral("Завдань: %1, правильних: %2").arg(vsego).arg(prav),
               QStringLiteral("Бали"),
               QStringLiteral("57 з %1").arg(max),
               QStringLiteral("Виправлень: 2"),
               QStringLiteral("Час тесту: 0:41:07, час роботи: 1:02:33"),
           }
           + povtor
           + QStringList{QStringLiteral(" "), QStringLiteral("        Підпис керівника __________________________"),
                         QString()}
           + ClosingLines + QStringList{QString()};
}

QString record(const QString &solved)
{
    return solved + QString(100 - solved.size(), u'0');
}

QString allButOne(int wrongTask)
{
    QString solved(40, u'1');
    solved[wrongTask - 1] = u'0';
    return record(solved);
}

} // namespace

class WorkReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void reportFileName_data();
    void reportFileName();
    void reportFileNameStaysWithinTheLimitOfAName();

    void controlTest_data();
    void controlTest();
    void thematicSection_data();
    void thematicSection();
    void namesLandInTheReportFolder_data();
    void namesLandInTheReportFolder();
    void withoutTemplateOrReportFolder_data();
    void withoutTemplateOrReportFolder();
    void reportFileALinkIsNotWrittenThrough();
    void missingClosingTextEndsTheOffice();
    void templateWithoutAPlaceholderStopsTheReport();
    void killedOfficeStopsTheReport();
    void hungOfficeStopsTheReportWithinTheBound();
    void officeKilledWhileThePrintDialogIsOpen();
    void madeAwayFromTheWindowThread();
    void officeStartedAheadIsTakenByTheReport();
    void officeStartedAheadEndsWhenNotUsed();
    void officeThatDoesNotStart_data();
    void officeThatDoesNotStart();

private:
    struct Program {
        QString folder;
        QString reportFolder() const { return folder + QStringLiteral("/report"); }
    };
    Program makeProgram(bool withTemplate = true, bool withReportFolder = true);
    WorkReportValues values(const Program &program, int section) const;
    Status make(RecordingWord &word, WorkReportValues &v);
    QStringList readReport(const QString &path);

    QTemporaryDir m_dir;
    std::unique_ptr<TestOffice> m_reader;
    QString m_template;
    QStringList m_profiles;
    int m_programs = 0;
};

void WorkReportTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_reader = std::make_unique<TestOffice>();
    const QList<LaunchedOffice> before = runningOffices();
    QVERIFY(m_reader->start());
    m_profiles.append(officeLaunchedSince(before).profile);
    m_template = m_dir.filePath(QStringLiteral("zvit.doc"));
    QVERIFY(makeReportTemplate(*m_reader, m_template));
    QVERIFY(readFile(m_template).startsWith("\xD0\xCF\x11\xE0")); // a Word 97 (OLE) file
    QCOMPARE(readReport(m_template), reportTemplateParagraphs());
}

void WorkReportTest::cleanupTestCase()
{
    if (m_reader)
        QVERIFY(m_reader->quit());
    for (const QString &profile : std::as_const(m_profiles)) {
        QVERIFY2(!QFileInfo::exists(profile), qPrintable(profile));
        QVERIFY2(!processesUsing(profile), qPrintable(profile));
    }
}

WorkReportTest::Program WorkReportTest::makeProgram(bool withTemplate, bool withReportFolder)
{
    Program program{m_dir.filePath(QStringLiteral("program%1").arg(++m_programs))};
    QDir().mkpath(program.folder + QStringLiteral("/sourcer"));
    if (withTemplate)
        QFile::copy(m_template, program.folder + QStringLiteral("/sourcer/zvit.doc"));
    if (withReportFolder)
        QDir().mkpath(program.reportFolder());
    const QByteArray closing = *Cp1251::encode(ClosingLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    for (int section : {2, 3, 9})
        writeFile(program.folder + QStringLiteral("/sourcer/%1/s_1.txt").arg(section), closing);
    return program;
}

WorkReportValues WorkReportTest::values(const Program &program, int section) const
{
    WorkReportValues v;
    v.SectionNumber = section;
    v.TaskCount = QStringLiteral("40");
    v.Surname = QStringLiteral("Прізвище");
    v.GivenName = QStringLiteral("Ім'я");
    v.Patronymic = QStringLiteral("Побатькові");
    v.SolvedCount = 40;
    v.Points = 57;
    v.MaxPoints = 0;
    v.FirstFinishCorrections = 2;
    v.LastTestTime = QStringLiteral("0:41:07");
    v.WorkClockText = QStringLiteral("1:02:33");
    v.SolvedRecord = record(QString(40, u'1'));
    v.Today = QStringLiteral("21.12.2025");
    v.ProgramFolder = program.folder;
    v.ReportRoot = program.folder;
    v.Content = ContentRoot(program.folder);
    v.FallbackFolder = program.folder + QStringLiteral("/documents");
    return v;
}

// Makes the report through a fresh office and checks that nothing of that
// office is left afterwards.
Status WorkReportTest::make(RecordingWord &word, WorkReportValues &v)
{
    Status status = writeWorkReport(word, v);
    if (!word.profile.isEmpty()) {
        m_profiles.append(word.profile);
        if (QFileInfo::exists(word.profile) || processesUsing(word.profile))
            return Failure{word.profile, QStringLiteral("office left behind")};
    }
    return status;
}

QStringList WorkReportTest::readReport(const QString &path)
{
    if (!m_reader->open(path))
        return {QStringLiteral("<cannot open %1>").arg(path)};
    const QStringList text = m_reader->paragraphs().value_or(QStringList{QStringLiteral("<no text>")});
    m_reader->close();
    return text;
}

void WorkReportTest::reportFileName_data()
{
    QTest::addColumn<QStringList>("name");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("fileName");

    const QStringList plain{QStringLiteral("Прізвище"), QStringLiteral("Ім'я"), QStringLiteral("Побатькові")};
    QTest::newRow("as typed") << plain << 9 << QStringLiteral("21.12.2025") << ControlTestFile;
    QTest::newRow("section") << plain << 3 << QStringLiteral("21.12.2025")
                             << QStringLiteral("ПрізвищеІм'яПобатькові-(3)-21.12.2025.rtf");
    QTest::newRow("trailing space kept") << QStringList{QStringLiteral("Прізвище "), QStringLiteral("Ім'я"),
                                                        QStringLiteral("Побатькові")}
                                         << 9 << QStringLiteral("21.12.2025")
                                         << QStringLiteral("Прізвище Ім'яПобатькові-(9)-21.12.2025.rtf");
    QTest::newRow("path separators") << QStringList{QStringLiteral("a/b"), QStringLiteral("c\\d"), QString()} << 9
                                     << QStringLiteral("21.12.2025") << QStringLiteral("a_bc_d-(9)-21.12.2025.rtf");
    QTest::newRow("parent folder") << QStringList{QStringLiteral("../.."), QStringLiteral("/x"), QString()} << 9
                                   << QStringLiteral("21.12.2025") << QStringLiteral("___.._x-(9)-21.12.2025.rtf");
    QTest::newRow("characters no name holds")
        << QStringList{QStringLiteral("<>:\"|?*"), QStringLiteral("Ім'я"), QString()} << 9
        << QStringLiteral("21.12.2025") << QStringLiteral("_______Ім'я-(9)-21.12.2025.rtf");
    QTest::newRow("control characters") << QStringList{QStringLiteral("a\tb\nc"), QString(QChar(0x7f)), QString()} << 9
                                        << QStringLiteral("21.12.2025") << QStringLiteral("a_b_c_-(9)-21.12.2025.rtf");
    QTest::newRow("C1 controls") << QStringList{QStringLiteral("a\u0085b"), QStringLiteral("\u009B"), QString()} << 9
                                 << QStringLiteral("21.12.2025") << QStringLiteral("a_b_-(9)-21.12.2025.rtf");
    QTest::newRow("direction marks") << QStringList{QStringLiteral("Іван\u202Efdp"), QStringLiteral("\u2066Ім'я\u2069"),
                                                    QStringLiteral("\u200F")}
                                     << 9 << QStringLiteral("21.12.2025")
                                     << QStringLiteral("ІванfdpІм'я-(9)-21.12.2025.rtf");
    QTest::newRow("only dots") << QStringList{QStringLiteral(".."), QString(), QString()} << 9
                               << QStringLiteral("21.12.2025") << QStringLiteral("__-(9)-21.12.2025.rtf");
    QTest::newRow("date with slashes") << plain << 9 << QStringLiteral("12/21/2025")
                                       << QStringLiteral("ПрізвищеІм'яПобатькові-(9)-12-21-2025.rtf");
    QTest::newRow("date with colons") << plain << 9 << QStringLiteral("2025:12:21")
                                      << QStringLiteral("ПрізвищеІм'яПобатькові-(9)-2025_12_21.rtf");
}

void WorkReportTest::reportFileName()
{
    QFETCH(QStringList, name);
    QFETCH(int, section);
    QFETCH(QString, today);
    QFETCH(QString, fileName);

    WorkReportValues v;
    v.Surname = name.at(0);
    v.GivenName = name.at(1);
    v.Patronymic = name.at(2);
    v.SectionNumber = section;
    v.Today = today;
    QCOMPARE(::reportFileName(v), fileName);
}

void WorkReportTest::reportFileNameStaysWithinTheLimitOfAName()
{
    WorkReportValues v;
    v.Surname = QString(300, QChar(u'Я'));
    v.SectionNumber = 9;
    v.Today = QStringLiteral("21.12.2025");
    const QString fileName = ::reportFileName(v);
    QVERIFY(fileName.toUtf8().size() <= 255);
    QVERIFY(fileName.toUtf8().size() >= 254);
    QVERIFY(fileName.startsWith(QStringLiteral("ЯЯЯ")));
    QVERIFY(fileName.endsWith(QStringLiteral("-(9)-21.12.2025.rtf")));

    // A date format of a teacher's own can be long too: then it gives way.
    v.Today = QString(300, QChar(u'Д'));
    const QString longDate = ::reportFileName(v);
    QVERIFY(longDate.toUtf8().size() <= 255);
    QVERIFY(longDate.startsWith(QStringLiteral("-(9)-ДДД")));
    QVERIFY(longDate.endsWith(QStringLiteral("Д.rtf")));
}

void WorkReportTest::controlTest_data()
{
    QTest::addColumn<QString>("solved");
    QTest::addColumn<int>("solvedCount");
    QTest::addColumn<QList<int>>("counts");

    QTest::newRow("all correct") << record(QString(40, u'1')) << 40 << QList<int>{1, 5, 8, 7, 1, 3, 6, 2, 3, 4};
    QTest::newRow("task 31 wrong") << allButOne(31) << 39 << QList<int>{1, 5, 8, 6, 1, 3, 6, 2, 3, 4};
    QTest::newRow("task 21 wrong") << allButOne(21) << 39 << QList<int>{1, 5, 8, 7, 1, 3, 5, 2, 3, 4};
}

void WorkReportTest::controlTest()
{
    QFETCH(QString, solved);
    QFETCH(int, solvedCount);
    QFETCH(QList<int>, counts);

    const Program program = makeProgram();
    const QByteArray templateBytes = readFile(program.folder + QStringLiteral("/sourcer/zvit.doc"));
    WorkReportValues v = values(program, 9);
    v.SolvedRecord = solved;
    v.SolvedCount = solvedCount;
    LibreOfficeBridge office;
    RecordingWord word(office);
    QElapsedTimer timer;
    timer.start();
    const Status status = make(word, v);
    qInfo("report made in %lld ms", timer.elapsed());
    QVERIFY2(status.ok(), qPrintable(status.ok() ? QString() : status.failure().text()));

    QCOMPARE(v.MaxPoints, 63);
    QCOMPARE(word.outline(),
             (QStringList{QStringLiteral("StartWord"), QStringLiteral("SetWordVisible"), QStringLiteral("OpenDocument"),
                          QStringLiteral("SaveDocumentAs"), QStringLiteral("CloseDocument"),
                          QStringLiteral("OpenDocument"), QStringLiteral("ShowPrintDialog"),
                          QStringLiteral("CloseDocument"), QStringLiteral("QuitWord")}));
    QCOMPARE(readFile(program.folder + QStringLiteral("/sourcer/zvit.doc")), templateBytes);
    const QString saved = program.reportFolder() + u'/' + ControlTestFile;
    QVERIFY(readFile(saved).startsWith("{\\rtf"));
    QCOMPARE(readReport(saved),
             expectedReport(QStringLiteral("контроль підготовки"), QStringLiteral("Контрольний тест"),
                            QStringLiteral("40"), solvedCount, 63,
                            QStringList{QStringLiteral("Результати тестування за розділами:")} + summaryLines(counts)));
}

void WorkReportTest::thematicSection_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("taskCount");
    QTest::addColumn<QString>("solved");
    QTest::addColumn<int>("solvedCount");
    QTest::addColumn<QString>("pidgTema");
    QTest::addColumn<int>("max");
    QTest::addColumn<QStringList>("povtor");

    // Characters past the task count say nothing about this run.
    QTest::newRow("section 3, tasks 2 and 5 wrong")
        << 3 << QStringLiteral("8") << record(QStringLiteral("10110111")) << 6 << QStringLiteral("Тема: Морфологія.")
        << 71
        << QStringList{QStringLiteral("Необхідно повторити наступні питання:"),
                       QStringLiteral("До завдання № 2: Відмінювання числівників"),
                       QStringLiteral("До завдання № 5: Дієприслівник")};
    QTest::newRow("section 2, all correct")
        << 2 << QStringLiteral("5") << record(QStringLiteral("11111")) << 5
        << QStringLiteral("Тема: Лексикологія. Фразеологія.") << 33
        << QStringList{QStringLiteral("Відмінно! Ви відповіли на всі питання правильно. Ви гарно підготовлені до "
                                      "зовнішнього незалежного оцінювання.")};
}

void WorkReportTest::thematicSection()
{
    QFETCH(int, section);
    QFETCH(QString, taskCount);
    QFETCH(QString, solved);
    QFETCH(int, solvedCount);
    QFETCH(QString, pidgTema);
    QFETCH(int, max);
    QFETCH(QStringList, povtor);

    const Program program = makeProgram();
    TestRun run;
    run.SectionNumber = section;
    run.TaskCount = taskCount;
    const QStringList topics{QStringLiteral("Іменник"),       QStringLiteral("Відмінювання числівників"),
                             QStringLiteral("Займенник"),     QStringLiteral("Дієслово"),
                             QStringLiteral("Дієприслівник"), QStringLiteral("Прислівник"),
                             QStringLiteral("Прийменник"),    QStringLiteral("Частка")};
    for (int task = 1; task <= int(topics.size()); ++task)
        run.slot(task).RevisionTopic = topics.at(task - 1);
    WorkReportValues v = values(program, 0);
    v.takeFromRun(run);
    v.SolvedRecord = solved;
    v.SolvedCount = solvedCount;
    LibreOfficeBridge office;
    RecordingWord word(office);
    const Status status = make(word, v);
    QVERIFY2(status.ok(), qPrintable(status.ok() ? QString() : status.failure().text()));

    QCOMPARE(v.MaxPoints, max);
    const QString saved = program.reportFolder()
                          + QStringLiteral("/ПрізвищеІм'яПобатькові-(%1)-21.12.2025.rtf").arg(section);
    QCOMPARE(readReport(saved),
             expectedReport(QStringLiteral("тематична підготовка"), pidgTema, taskCount, solvedCount, max, povtor));
}

void WorkReportTest::namesLandInTheReportFolder_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("fio");

    QTest::newRow("trailing space") << QStringLiteral("Прізвище ") << QStringLiteral("21.12.2025")
                                    << QStringLiteral("Прізвище Ім'яПобатькові-(9)-21.12.2025.rtf")
                                    << QStringLiteral("Прізвище  Ім'я Побатькові");
    QTest::newRow("parent folder") << QStringLiteral("../") << QStringLiteral("21.12.2025")
                                   << QStringLiteral("___Ім'яПобатькові-(9)-21.12.2025.rtf")
                                   << QStringLiteral("../ Ім'я Побатькові");
    QTest::newRow("date with slashes") << QStringLiteral("Прізвище") << QStringLiteral("21/12/2025")
                                       << QStringLiteral("ПрізвищеІм'яПобатькові-(9)-21-12-2025.rtf")
                                       << QStringLiteral("Прізвище Ім'я Побатькові");
}

void WorkReportTest::namesLandInTheReportFolder()
{
    QFETCH(QString, surname);
    QFETCH(QString, today);
    QFETCH(QString, fileName);
    QFETCH(QString, fio);

    const Program program = makeProgram();
    WorkReportValues v = values(program, 9);
    v.Surname = surname;
    v.Today = today;
    LibreOfficeBridge office;
    RecordingWord word(office);
    const Status status = make(word, v);
    QVERIFY2(status.ok(), qPrintable(status.ok() ? QString() : status.failure().text()));

    QCOMPARE(QDir(program.reportFolder()).entryList(QDir::Files), QStringList{fileName});
    QCOMPARE(QDir(program.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("report"), QStringLiteral("sourcer")}));
    const QStringList text = readReport(program.reportFolder() + u'/' + fileName);
    QCOMPARE(text.value(1), QStringLiteral("Дата: ") + today);
    QCOMPARE(text.value(2), QStringLiteral("Учень: ") + fio);
}

void WorkReportTest::withoutTemplateOrReportFolder_data()
{
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("reportFolder"); // folder, missing, file, link out, link out with no fallback
    QTest::addColumn<bool>("earlierReport");
    QTest::addColumn<QStringList>("outline");
    QTest::addColumn<QString>("savedIn"); // report, fallback, or nothing
    QTest::addColumn<QStringList>("message");

    const QString start = QStringLiteral("StartWord");
    const QString hide = QStringLiteral("SetWordVisible");
    const QString open = QStringLiteral("OpenDocument");
    const QString notOpened = QStringLiteral("OpenDocument failed");
    const QString print = QStringLiteral("ShowPrintDialog");
    const QString close = QStringLiteral("CloseDocument");
    const QString quit = QStringLiteral("QuitWord");
    const QStringList made{start, hide, open, QStringLiteral("SaveDocumentAs"), close, open, print, close, quit};
    QTest::newRow("no template, earlier report offered")
        << false << QStringLiteral("folder") << true << QStringList{start, hide, notOpened, open, print, close, quit}
        << QString() << QStringList{QStringLiteral("Поверніть файл zvit.doc"), QStringLiteral("збережений раніше")};
    QTest::newRow("no template, nothing to offer")
        << false << QStringLiteral("folder") << false << QStringList{start, hide, notOpened, notOpened, quit}
        << QString() << QStringList{QStringLiteral("Поверніть файл zvit.doc"), QStringLiteral("Звіт не створено")};
    QTest::newRow("report folder missing: made")
        << true << QStringLiteral("missing") << false << made << QStringLiteral("report") << QStringList{};
    QTest::newRow("a file in the report folder's place")
        << true << QStringLiteral("file") << false << made << QStringLiteral("fallback") << QStringList{};
    QTest::newRow("report folder a link out")
        << true << QStringLiteral("link out") << false << made << QStringLiteral("fallback") << QStringList{};
    QTest::newRow("report folder a link out, no fallback")
        << true << QStringLiteral("link out with no fallback") << false << QStringList{start, hide, quit} << QString()
        << QStringList{QStringLiteral("посиланням за межі папки програми"), QStringLiteral("Звіт не створено")};
}

void WorkReportTest::withoutTemplateOrReportFolder()
{
    QFETCH(bool, withTemplate);
    QFETCH(QString, reportFolder);
    QFETCH(bool, earlierReport);
    QFETCH(QStringList, outline);
    QFETCH(QString, savedIn);
    QFETCH(QStringList, message);

    const Program program = makeProgram(withTemplate, reportFolder == QStringLiteral("folder"));
    const QString outside = m_dir.filePath(QStringLiteral("outside%1").arg(m_programs));
    QVERIFY(QDir().mkpath(outside));
    if (reportFolder == QStringLiteral("file"))
        writeFile(program.reportFolder(), "not a folder");
    if (reportFolder.startsWith(QStringLiteral("link out")))
        QVERIFY(QFile::link(outside, program.reportFolder()));
    const QString earlier = program.reportFolder() + u'/' + ControlTestFile;
    if (earlierReport) {
        QVERIFY(m_reader->open(m_template));
        QVERIFY(m_reader->saveAs(earlier, QStringLiteral("Rich Text Format")));
        QVERIFY(m_reader->close());
    }
    const QByteArray earlierBytes = readFile(earlier);
    WorkReportValues v = values(program, 9);
    v.MaxPoints = 40;
    if (reportFolder == QStringLiteral("link out with no fallback"))
        v.FallbackFolder.clear();
    LibreOfficeBridge office;
    RecordingWord word(office);
    const Status status = make(word, v);

    QCOMPARE(word.outline(), outline);
    QCOMPARE(status.ok(), message.isEmpty());
    for (const QString &part : message)
        QVERIFY2(status.failure().text().contains(part), qPrintable(status.failure().text()));
    QCOMPARE(v.MaxPoints, withTemplate && savedIn != QString() ? 63 : 40);
    if (earlierReport)
        QCOMPARE(readFile(earlier), earlierBytes);
    QVERIFY(QDir(outside).isEmpty());
    const QString inReport = program.reportFolder() + u'/' + ControlTestFile;
    const QString inFallback = v.FallbackFolder + u'/' + ControlTestFile;
    if (savedIn == QStringLiteral("report")) {
        QVERIFY(readFile(inReport).startsWith("{\\rtf"));
        QVERIFY(v.SavedElsewhere.isEmpty());
    } else if (savedIn == QStringLiteral("fallback")) {
        QVERIFY(readFile(inFallback).startsWith("{\\rtf"));
        QCOMPARE(v.SavedElsewhere, inFallback);
    } else {
        QVERIFY(v.SavedElsewhere.isEmpty());
        QVERIFY(!QFileInfo::exists(inFallback));
    }
}

void WorkReportTest::reportFileALinkIsNotWrittenThrough()
{
    const Program program = makeProgram();
    const QString outsideFile = m_dir.filePath(QStringLiteral("outside-file%1.rtf").arg(m_programs));
    writeFile(outsideFile, "kept");
    QVERIFY(QFile::link(outsideFile, program.reportFolder() + u'/' + ControlTestFile));
    WorkReportValues v = values(program, 9);
    LibreOfficeBridge office;
    RecordingWord word(office);
    const Status status = make(word, v);

    QVERIFY(!status.ok());
    QVERIFY2(status.failure().text().contains(QStringLiteral("посилання")), qPrintable(status.failure().text()));
    QCOMPARE(readFile(outsideFile), QByteArray("kept"));
    QCOMPARE(word.calls.last(), QStringLiteral("QuitWord"));
}

void WorkReportTest::missingClosingTextEndsTheOffice()
{
    const Program program = makeProgram();
    WorkReportValues v = values(program, 4);
    v.TaskCount = QStringLiteral("3");
    v.SolvedCount = 3;
    LibreOfficeBridge office;
    RecordingWord word(office);
    const Status status = make(word, v);

    QVERIFY(!status.ok());
    QCOMPARE(status.failure().file, QStringLiteral("sourcer\\4\\s_1.txt"));
    QVERIFY2(status.failure().text().contains(QStringLiteral("не збережено")), qPrintable(status.failure().text()));
    QCOMPARE(word.outline(), (QStringList{QStringLiteral("StartWord"), QStringLiteral("SetWordVisible"),
                                          QStringLiteral("OpenDocument"), QStringLiteral("QuitWord")}));
    QVERIFY(QDir(program.reportFolder()).isEmpty());
}

void WorkReportTest::templateWithoutAPlaceholderStopsTheReport()
{
    const Program program = makeProgram(false);
    QStringList paragraphs = reportTemplateParagraphs();
    paragraphs.replaceInStrings(QStringLiteral("#pravka#"), QStringLiteral("—"));
    QVERIFY(makeReportTemplate(*m_reader, program.folder + QStringLiteral("/sourcer/zvit.doc"), paragraphs));
    WorkReportValues v = values(program, 9);
    LibreOfficeBridge office;
    RecordingWord word(office);
    const Status status = make(word, v);

    QVERIFY(!status.ok());
    QCOMPARE(status.failure().file, QStringLiteral("sourcer\\zvit.doc"));
    QVERIFY2(status.failure().reason.contains(QStringLiteral("«#pravka#»")), qPrintable(status.failure().text()));
    QCOMPARE(word.calls.filter(QStringLiteral("ReplaceFirst failed")).size(), 3);
    QCOMPARE(word.calls.last(), QStringLiteral("QuitWord"));
    QVERIFY(QDir(program.reportFolder()).isEmpty());
}

void WorkReportTest::killedOfficeStopsTheReport()
{
    const Program program = makeProgram();
    WorkReportValues v = values(program, 9);
    LibreOfficeBridge office;
    RecordingWord word(office);
    int replacements = 0;
    QElapsedTimer sinceKill;
    // Killed as the fifth placeholder, "#vsego#", is about to be filled.
    word.beforeCall = [&](const QString &operation) {
        // Group 0 would be this test's own: then nothing is killed and the
        // test fails.
        if (operation == QStringLiteral("ReplaceFirst") && ++replacements == 5 && word.group > 0) {
            ::kill(-pid_t(word.group), SIGKILL);
            sinceKill.start();
        }
    };
    const Status status = make(word, v);

    QVERIFY(sinceKill.isValid());
    QVERIFY2(sinceKill.elapsed() < 3000, qPrintable(QString::number(sinceKill.elapsed())));
    QVERIFY(!status.ok());
    QVERIFY2(status.failure().text().contains(QStringLiteral("«#vsego#»")), qPrintable(status.failure().text()));
    QCOMPARE(word.calls.filter(QStringLiteral("ReplaceFirst failed")).size(), 3);
    QCOMPARE(word.calls.last(), QStringLiteral("QuitWord failed"));
    QCOMPARE(v.MaxPoints, 0);
    QVERIFY(QDir(program.reportFolder()).isEmpty());
}

void WorkReportTest::hungOfficeStopsTheReportWithinTheBound()
{
    const Program program = makeProgram();
    WorkReportValues v = values(program, 9);
    OfficeTimeBounds bounds;
    bounds.call = std::chrono::milliseconds(1500);
    LibreOfficeBridge office(LibreOfficeBridge::defaultOfficeProgram(), bounds);
    RecordingWord word(office);
    QElapsedTimer sinceHang;
    word.beforeCall = [&](const QString &operation) {
        if (operation == QStringLiteral("AppendText") && !sinceHang.isValid() && word.group > 0) {
            ::kill(-pid_t(word.group), SIGSTOP);
            sinceHang.start();
        }
    };
    const Status status = make(word, v);

    QVERIFY(sinceHang.isValid());
    QVERIFY2(sinceHang.elapsed() < 6000, qPrintable(QString::number(sinceHang.elapsed())));
    QVERIFY(!status.ok());
    QVERIFY2(status.failure().text().contains(QStringLiteral("«Фонетика. Графіка»")),
             qPrintable(status.failure().text()));
    QVERIFY(QDir(program.reportFolder()).isEmpty());
}

void WorkReportTest::officeKilledWhileThePrintDialogIsOpen()
{
    const Program program = makeProgram();
    WorkReportValues v = values(program, 9);
    LibreOfficeBridge office;
    RecordingWord word(office);
    word.inPrintDialog = [&word](QPrintDialog *dialog) {
        if (word.group > 0)
            ::kill(-pid_t(word.group), SIGKILL);
        dialog->accept();
    };
    const Status status = make(word, v);

    QVERIFY(word.group > 0);
    QVERIFY(!status.ok());
    QVERIFY2(status.failure().text().contains(QStringLiteral("надіслати його на друк не вдалося")),
             qPrintable(status.failure().text()));
    QVERIFY(readFile(program.reportFolder() + u'/' + ControlTestFile).startsWith("{\\rtf"));
}

void WorkReportTest::officeStartedAheadIsTakenByTheReport()
{
    const Program program = makeProgram();
    WorkReportValues v = values(program, 9);
    LibreOfficeBridge office;
    const QList<LaunchedOffice> before = runningOffices();
    QVERIFY(office.PrepareWord());
    const LaunchedOffice prepared = officeLaunchedSince(before);
    QVERIFY(prepared.group > 0);
    m_profiles.append(prepared.profile);

    // The report's start takes the office as it is: no second office.
    RecordingWord word(office);
    QElapsedTimer took;
    took.start();
    const Status status = make(word, v);
    QVERIFY2(status.ok(), qPrintable(status.ok() ? QString() : status.failure().text()));
    QVERIFY2(took.elapsed() < 1500, qPrintable(QString::number(took.elapsed())));
    QVERIFY(word.profile.isEmpty()); // no office launched by the report itself
    QVERIFY(readFile(program.reportFolder() + u'/' + ControlTestFile).startsWith("{\\rtf"));
    QVERIFY2(!processesUsing(prepared.profile), qPrintable(prepared.profile));
    QVERIFY(!QFileInfo::exists(prepared.profile));
}

void WorkReportTest::officeStartedAheadEndsWhenNotUsed()
{
    const QList<LaunchedOffice> before = runningOffices();
    {
        PreparedOffice prepared;
        prepared.prepare([] { return std::make_unique<LibreOfficeBridge>(); });
        QVERIFY(prepared.holdsOne());
        // The student goes on without printing, while the office is still starting.
        prepared.discard();
        QVERIFY(!prepared.holdsOne());
    }
    QCOMPARE(runningOffices().size(), before.size());
}

void WorkReportTest::madeAwayFromTheWindowThread()
{
    const Program program = makeProgram();
    WorkReportValues v = values(program, 9);
    LibreOfficeBridge office;
    // The print dialog still opens over the windows, on their thread; the
    // student prints to the file it proposes (no printer is installed here).
    QWidget window;
    window.show();
    bool dialogOnWindowThread = false;
    int turns = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        ++turns;
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            dialogOnWindowThread = dialog->thread() == QThread::currentThread();
            dialog->accept();
        }
    });
    poll.start(20);
    const Status status = makeReportInBackground(office, v, std::chrono::seconds(60), {&window});
    poll.stop();

    QVERIFY2(status.ok(), qPrintable(status.ok() ? QString() : status.failure().text()));
    QVERIFY(dialogOnWindowThread);
    // A report takes about two seconds: the loop turned all along.
    QVERIFY2(turns >= 20, qPrintable(QString::number(turns)));
    QString pdf = program.reportFolder() + u'/' + ControlTestFile;
    pdf.replace(QStringLiteral(".rtf"), QStringLiteral(".pdf"));
    QVERIFY2(readFile(pdf).startsWith("%PDF"), qPrintable(QDir(program.reportFolder()).entryList().join(u',')));
    QVERIFY(readFile(program.reportFolder() + u'/' + ControlTestFile).startsWith("{\\rtf"));
    QCOMPARE(runningOffices().size(), 1); // the reader alone
}

void WorkReportTest::officeThatDoesNotStart_data()
{
    QTest::addColumn<QString>("program"); // the office program, or a script standing in for it
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("not installed") << QStringLiteral("/nonexistent/soffice") << QByteArray();
    QTest::newRow("exits at once") << QStringLiteral("exits") << QByteArray("#!/bin/sh\nexit 1\n");
    QTest::newRow("not executable") << QStringLiteral("plain") << QByteArray();
    QTest::newRow("hangs") << QStringLiteral("hangs") << QByteArray("#!/bin/sh\nsleep 60\n");
    QTest::newRow("stopped at start") << QStringLiteral("stops") << QByteArray("#!/bin/sh\nkill -STOP $$\n");
}

void WorkReportTest::officeThatDoesNotStart()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, script);
    const Program folder = makeProgram();
    QString office = program;
    if (!program.startsWith(u'/')) {
        office = m_dir.filePath(QStringLiteral("office-%1-%2").arg(program).arg(m_programs));
        writeFile(office, script.isEmpty() ? QByteArray("#!/bin/sh\n") : script);
        if (!script.isEmpty())
            QFile(office).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    WorkReportValues v = values(folder, 9);
    v.MaxPoints = 40;
    OfficeTimeBounds bounds;
    bounds.start = std::chrono::milliseconds(1500);
    LibreOfficeBridge bridge(office, bounds);
    RecordingWord word(bridge);
    QElapsedTimer took;
    took.start();
    const Status status = make(word, v);

    QVERIFY2(took.elapsed() < 4000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(!status.ok());
    QVERIFY2(status.failure().text().contains(QStringLiteral("Установіть LibreOffice Writer")),
             qPrintable(status.failure().text()));
    QCOMPARE(word.calls, QStringList{QStringLiteral("StartWord failed")});
    QCOMPARE(v.MaxPoints, 40);
    QVERIFY(QDir(folder.reportFolder()).isEmpty());
    QVERIFY2(!processesUsing(office), qPrintable(office));
}

QTEST_MAIN(WorkReportTest)
#include "tst_workreport.moc"
