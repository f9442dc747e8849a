#include "OfficeFixture.h"

#include "office/LibreOfficeBridge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

using namespace OfficeFixture;

namespace {

// Answers the next print dialog as soon as it is up.
void answerPrintDialog(bool print)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, print] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        print ? dialog->accept() : dialog->reject();
        poll->deleteLater();
    });
    poll->start(20);
}

} // namespace

class LibreOfficeBridgeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void runsAPrivateOffice();
    void replaceFirst_data();
    void replaceFirst();
    void replacementsStartAtTheSelectionAndLeaveItAfterThem();
    void replacementKeepsTheFormatting();
    void appendText_data();
    void appendText();
    void savesRichTextAndLeavesTheSourceAlone();
    void refusesWhatItCannotOpenOrWrite();
    void closesWithoutSaving();
    void printDialogReturnsTrueForPrintAndCancel();

    void startWithAMissingProgramFails();
    void quitEndsEverythingAndLaterCallsFail();
    void aKilledOfficeMakesCallsFailAtOnce();
    void aHungOfficeIsEndedWithinTheBound();
    void theOfficeEndsWhenThisProgramDies();
    void aKeptProfileIsUsedAgainAndMadeAgainWhenBroken();
    void nothingIsLeftWhenThisProgramDiesWhileStartingIt_data();
    void nothingIsLeftWhenThisProgramDiesWhileStartingIt();

private:
    QString writeDocument(const QString &name, const QString &bodyXml, const QString &header = {});
    void openFresh(const QString &bodyXml, const QString &header = {});
    // The active document saved through the bridge and opened in the test's
    // own office, which reads it; empty when either fails.
    QString savedForReading();
    QStringList paragraphs();
    std::optional<bool> isBold(const QString &text);
    LaunchedOffice remember(const LaunchedOffice &office)
    {
        m_profiles.append(office.profile);
        return office;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<LibreOfficeBridge> m_office;
    LaunchedOffice m_launched;
    TestOffice m_reader;
    QStringList m_profiles;
    int m_documents = 0;
    int m_written = 0;
};

// Set in the copy of this test that starts an office and is then killed.
static const char *const KilledOwner = "ZNO_REPORT_TEST_KILLED_OWNER";

void LibreOfficeBridgeTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (qEnvironmentVariableIsSet(KilledOwner))
        return;
    m_office = std::make_unique<LibreOfficeBridge>();
    const QList<LaunchedOffice> before = runningOffices();
    QVERIFY(m_office->StartWord());
    m_launched = remember(officeLaunchedSince(before));
    QVERIFY(m_office->SetWordVisible(false));
    const QList<LaunchedOffice> beforeReader = runningOffices();
    QVERIFY(m_reader.start());
    remember(officeLaunchedSince(beforeReader));
}

void LibreOfficeBridgeTest::cleanupTestCase()
{
    if (m_office)
        QVERIFY(m_office->QuitWord());
    m_office.reset();
    m_reader.quit();
    for (const QString &profile : std::as_const(m_profiles)) {
        QVERIFY2(!QFileInfo::exists(profile), qPrintable(profile));
        QVERIFY2(!processesUsing(profile), qPrintable(profile));
    }
}

void LibreOfficeBridgeTest::init()
{
    m_documents = 0;
}

// Every test leaves the shared office with nothing open.
void LibreOfficeBridgeTest::cleanup()
{
    while (m_documents-- > 0)
        m_office->CloseDocument();
}

QString LibreOfficeBridgeTest::writeDocument(const QString &name, const QString &bodyXml, const QString &header)
{
    const QString path = m_dir.filePath(name);
    writeFile(path, flatDocument(bodyXml, header));
    return path;
}

void LibreOfficeBridgeTest::openFresh(const QString &bodyXml, const QString &header)
{
    const QString path = writeDocument(QStringLiteral("doc%1.fodt").arg(++m_written), bodyXml, header);
    QVERIFY(m_office->OpenDocument(path));
    ++m_documents;
}

QString LibreOfficeBridgeTest::savedForReading()
{
    const QString copy = m_dir.filePath(QStringLiteral("read.rtf"));
    return m_office->SaveDocumentAs(copy) && m_reader.open(copy) ? copy : QString();
}

QStringList LibreOfficeBridgeTest::paragraphs()
{
    if (savedForReading().isEmpty())
        return {QStringLiteral("<no document>")};
    const std::optional<QStringList> text = m_reader.paragraphs();
    m_reader.close();
    return text.value_or(QStringList{QStringLiteral("<no document>")});
}

std::optional<bool> LibreOfficeBridgeTest::isBold(const QString &text)
{
    if (savedForReading().isEmpty())
        return std::nullopt;
    const std::optional<bool> bold = m_reader.isBold(text);
    m_reader.close();
    return bold;
}

void LibreOfficeBridgeTest::runsAPrivateOffice()
{
    const qint64 group = m_launched.group;
    QVERIFY(groupExists(group));
    const QString profile = m_launched.profile;
    QVERIFY(QFileInfo::exists(profile + QStringLiteral("/user/registrymodifications.xcu")));
    // The office itself (not only its launcher) runs on our profile, listening
    // on a pipe of its own, headless where there is no display.
    const QString mode = QGuiApplication::platformName() == QStringLiteral("offscreen") ? QStringLiteral("--headless")
                                                                                        : QStringLiteral("--invisible");
    const QString command = officeCommandLine(group);
    QVERIFY2(command.contains(mode), qPrintable(command));
    QVERIFY(command.contains(profile));
    QVERIFY(command.contains(QRegularExpression(QStringLiteral("pipe,name=zno-[0-9a-f]{32};"))));
    QVERIFY(allExist(officeSockets(command, profile)));
}

void LibreOfficeBridgeTest::replaceFirst_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("first of two") << paragraph(QStringLiteral("а #x# б #x#")) << QString() << QStringLiteral("#x#")
                                  << QStringLiteral("Ю") << true << QStringList{QStringLiteral("а Ю б #x#")};
    QTest::newRow("in a later paragraph")
        << paragraph(QStringLiteral("нуль")) + paragraph(QStringLiteral("Учень: #fio#")) << QString()
        << QStringLiteral("#fio#") << QStringLiteral("Прізвище Ім'я") << true
        << QStringList{QStringLiteral("нуль"), QStringLiteral("Учень: Прізвище Ім'я")};
    QTest::newRow("not there") << paragraph(QStringLiteral("abc")) << QString() << QStringLiteral("#x#")
                               << QStringLiteral("Ю") << false << QStringList{QStringLiteral("abc")};
    QTest::newRow("case counts") << paragraph(QStringLiteral("#X#")) << QString() << QStringLiteral("#x#")
                                 << QStringLiteral("Ю") << false << QStringList{QStringLiteral("#X#")};
    QTest::newRow("no patterns") << paragraph(QStringLiteral("abc a.c")) << QString() << QStringLiteral("a.c")
                                 << QStringLiteral("Ю") << true << QStringList{QStringLiteral("abc Ю")};
    QTest::newRow("no whole words") << paragraph(QStringLiteral("#x#y")) << QString() << QStringLiteral("#x#")
                                    << QStringLiteral("Ю") << true << QStringList{QStringLiteral("Юy")};
    QTest::newRow("empty replacement deletes")
        << paragraph(QStringLiteral("а#x#б")) << QString() << QStringLiteral("#x#") << QString() << true
        << QStringList{QStringLiteral("аб")};
    // A table at the end is followed by an empty paragraph, as always in Writer.
    QTest::newRow("in a table cell") << paragraph(QStringLiteral("а"))
                                            + table({QStringLiteral("Бали"), QStringLiteral("#bal# з 63")})
                                     << QString() << QStringLiteral("#bal#") << QStringLiteral("12") << true
                                     << QStringList{QStringLiteral("а"), QStringLiteral("Бали"),
                                                    QStringLiteral("12 з 63"), QString()};
    QTest::newRow("in a table the body opens with")
        << table({QStringLiteral("#bal#")}) + paragraph(QStringLiteral("б")) << QString() << QStringLiteral("#bal#")
        << QStringLiteral("12") << true << QStringList{QStringLiteral("12"), QStringLiteral("б")};
    QTest::newRow("only in the header") << paragraph(QStringLiteral("тіло")) << QStringLiteral("#h#")
                                        << QStringLiteral("#h#") << QStringLiteral("Ю") << false
                                        << QStringList{QStringLiteral("тіло")};
    QTest::newRow("in the header and the body")
        << paragraph(QStringLiteral("тіло #h#")) << QStringLiteral("#h#") << QStringLiteral("#h#")
        << QStringLiteral("Ю") << true << QStringList{QStringLiteral("тіло Ю")};
    QTest::newRow("empty search") << paragraph(QStringLiteral("тіло")) << QString() << QString() << QStringLiteral("Ю")
                                  << false << QStringList{QStringLiteral("тіло")};
}

void LibreOfficeBridgeTest::replaceFirst()
{
    QFETCH(QString, body);
    QFETCH(QString, header);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(bool, found);
    QFETCH(QStringList, after);

    openFresh(body, header);
    QVERIFY(m_office->MoveSelectionToStart());
    QCOMPARE(m_office->ReplaceFirst(search, replacement), found);
    QCOMPARE(paragraphs(), after);
    if (!header.isEmpty()) {
        const QString saved = m_dir.filePath(QStringLiteral("header.rtf"));
        QVERIFY(m_office->SaveDocumentAs(saved));
        QVERIFY(readFile(saved).contains(header.toUtf8()));
    }
}

void LibreOfficeBridgeTest::replacementsStartAtTheSelectionAndLeaveItAfterThem()
{
    openFresh(paragraph(QStringLiteral("#a# #b# #a#")) + table({QStringLiteral("#c#"), QStringLiteral("#d#")})
              + paragraph(QStringLiteral("#d#")));
    QVERIFY(m_office->MoveSelectionToStart());
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#b#"), QStringLiteral("Б")));
    // The search goes on from the selection: the #a# before it is not seen.
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#a#"), QStringLiteral("[#a#]")));
    QCOMPARE(paragraphs().first(), QStringLiteral("#a# Б [#a#]"));
    // The selection sits after the replacement, so its own #a# is not met again.
    QVERIFY(!m_office->ReplaceFirst(QStringLiteral("#a#"), QStringLiteral("[#a#]")));
    QVERIFY(m_office->MoveSelectionToStart());
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#a#"), QStringLiteral("А")));
    // On through a table and out of it again.
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#c#"), QStringLiteral("В")));
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#d#"), QStringLiteral("Г")));
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#d#"), QStringLiteral("Ґ")));
    QCOMPARE(paragraphs(),
             (QStringList{QStringLiteral("А Б [#a#]"), QStringLiteral("В"), QStringLiteral("Г"), QStringLiteral("Ґ")}));
}

void LibreOfficeBridgeTest::replacementKeepsTheFormatting()
{
    openFresh(paragraphWithBold(QStringLiteral("Дата: "), QStringLiteral("#data#"), QStringLiteral(" кінець #p#")));
    QVERIFY(m_office->MoveSelectionToStart());
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#data#"), QStringLiteral("21.12.2025")));
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#p#"), QStringLiteral("звичайний")));
    QCOMPARE(isBold(QStringLiteral("21.12.2025")), std::optional<bool>(true));
    QCOMPARE(isBold(QStringLiteral("звичайний")), std::optional<bool>(false));
}

void LibreOfficeBridgeTest::appendText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tail");

    QTest::newRow("plain") << QStringLiteral("кінець") << QStringList{QStringLiteral("друге #x#кінець")};
    QTest::newRow("line feeds make paragraphs")
        << QStringLiteral("а\nб\n") << QStringList{QStringLiteral("друге #x#а"), QStringLiteral("б"), QString()};
    QTest::newRow("tabs stay tabs") << QStringLiteral("а\t\tб") << QStringList{QStringLiteral("друге #x#а\t\tб")};
    QTest::newRow("CR LF is one break") << QStringLiteral("а\r\nб")
                                        << QStringList{QStringLiteral("друге #x#а"), QStringLiteral("б")};
    QTest::newRow("leading blanks kept") << QStringLiteral("\n        Підпис")
                                         << QStringList{QStringLiteral("друге #x#"), QStringLiteral("        Підпис")};
}

void LibreOfficeBridgeTest::appendText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tail);

    openFresh(paragraph(QStringLiteral("перше #x#")) + paragraph(QStringLiteral("друге #x#")));
    // The selection sits in the middle of the first paragraph.
    QVERIFY(m_office->MoveSelectionToStart());
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#x#"), QStringLiteral("Ю")));
    QVERIFY(m_office->AppendText(text));
    QCOMPARE(paragraphs(), QStringList{QStringLiteral("перше Ю")} + tail);
}

void LibreOfficeBridgeTest::savesRichTextAndLeavesTheSourceAlone()
{
    const QString source = writeDocument(QStringLiteral("source.fodt"), paragraph(QStringLiteral("Учень: #fio#")));
    const QByteArray before = readFile(source);
    QVERIFY(m_office->OpenDocument(source));
    ++m_documents;
    QVERIFY(m_office->MoveSelectionToStart());
    QVERIFY(m_office->ReplaceFirst(QStringLiteral("#fio#"), QStringLiteral("Прізвище Ім'я")));
    const QString saved = m_dir.filePath(QStringLiteral("ПрізвищеІм'я-(9)-21.12.2025.rtf"));
    writeFile(saved, "an older report");
    QVERIFY(m_office->SaveDocumentAs(saved));
    QVERIFY(readFile(saved).startsWith("{\\rtf"));
    QCOMPARE(readFile(source), before);

    QVERIFY(m_office->OpenDocument(saved));
    ++m_documents;
    QCOMPARE(paragraphs(), QStringList{QStringLiteral("Учень: Прізвище Ім'я")});
}

void LibreOfficeBridgeTest::refusesWhatItCannotOpenOrWrite()
{
    QVERIFY(!m_office->OpenDocument(m_dir.filePath(QStringLiteral("missing.doc"))));
    QVERIFY(!m_office->OpenDocument(m_dir.path()));
    // Nothing open: nothing to work on.
    QVERIFY(!m_office->MoveSelectionToStart());
    QVERIFY(!m_office->ReplaceFirst(QStringLiteral("a"), QStringLiteral("b")));
    QVERIFY(!m_office->AppendText(QStringLiteral("a")));
    QVERIFY(!m_office->SaveDocumentAs(m_dir.filePath(QStringLiteral("nothing.rtf"))));
    QVERIFY(!m_office->CloseDocument());
    QVERIFY(!m_office->ShowPrintDialog());

    openFresh(paragraph(QStringLiteral("текст")));
    QVERIFY(!m_office->SaveDocumentAs(m_dir.filePath(QStringLiteral("no-such-folder/report.rtf"))));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no-such-folder"))));
    // The office is still there for the next call.
    QVERIFY(m_office->AppendText(QStringLiteral("!")));
}

void LibreOfficeBridgeTest::closesWithoutSaving()
{
    const QString source = writeDocument(QStringLiteral("unsaved.fodt"), paragraph(QStringLiteral("#x#")));
    const QByteArray before = readFile(source);
    QVERIFY(m_office->OpenDocument(source));
    QVERIFY(m_office->AppendText(QStringLiteral("змінено")));
    QVERIFY(m_office->CloseDocument());
    QVERIFY(!m_office->CloseDocument());
    QCOMPARE(readFile(source), before);
}

void LibreOfficeBridgeTest::printDialogReturnsTrueForPrintAndCancel()
{
    const QString source = writeDocument(QStringLiteral("to-print.fodt"), paragraph(QStringLiteral("Друк")));
    const QString pdf = m_dir.filePath(QStringLiteral("to-print.pdf"));
    QVERIFY(m_office->OpenDocument(source));
    ++m_documents;

    answerPrintDialog(false);
    QVERIFY(m_office->ShowPrintDialog());
    QVERIFY(!QFileInfo::exists(pdf));

    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("printers are installed: the dialog would print on paper");
    // With no printer the dialog proposes a PDF beside the document.
    answerPrintDialog(true);
    QVERIFY(m_office->ShowPrintDialog());
    QVERIFY(readFile(pdf).startsWith("%PDF"));
}

void LibreOfficeBridgeTest::startWithAMissingProgramFails()
{
    const QString notAProgram = writeDocument(QStringLiteral("soffice"), paragraph(QStringLiteral("x")));
    for (const QString &program : {QStringLiteral("/nonexistent/libreoffice/soffice"), notAProgram}) {
        LibreOfficeBridge office(program);
        const QList<LaunchedOffice> before = runningOffices();
        QVERIFY(!office.StartWord());
        const LaunchedOffice launched = officeLaunchedSince(before);
        QCOMPARE(launched.group, qint64(0));
        QVERIFY(launched.profile.isEmpty());
        QVERIFY(!office.OpenDocument(writeDocument(QStringLiteral("a.fodt"), paragraph(QStringLiteral("a")))));
        QVERIFY(!office.QuitWord());
    }
}

void LibreOfficeBridgeTest::quitEndsEverythingAndLaterCallsFail()
{
    const QString source = writeDocument(QStringLiteral("quit.fodt"), paragraph(QStringLiteral("#x#")));
    LibreOfficeBridge office;
    const QList<LaunchedOffice> before = runningOffices();
    QVERIFY(office.StartWord());
    const LaunchedOffice launched = remember(officeLaunchedSince(before));
    const qint64 group = launched.group;
    const QString profile = launched.profile;
    const QStringList sockets = officeSockets(officeCommandLine(group), profile);
    QVERIFY(allExist(sockets));
    QVERIFY(office.OpenDocument(source));
    QVERIFY(office.AppendText(QStringLiteral("змінено, не збережено")));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(office.QuitWord());
    qInfo("quit took %lld ms", timer.elapsed());
    QVERIFY(!groupExists(group));
    QVERIFY(!QFileInfo::exists(profile));
    QVERIFY(!anyExists(sockets));

    const std::vector<std::pair<const char *, std::function<bool()>>> calls{
        {"SetWordVisible", [&] { return office.SetWordVisible(false); }},
        {"OpenDocument", [&] { return office.OpenDocument(source); }},
        {"MoveSelectionToStart", [&] { return office.MoveSelectionToStart(); }},
        {"ReplaceFirst", [&] { return office.ReplaceFirst(QStringLiteral("#x#"), QStringLiteral("y")); }},
        {"AppendText", [&] { return office.AppendText(QStringLiteral("y")); }},
        {"SaveDocumentAs", [&] { return office.SaveDocumentAs(m_dir.filePath(QStringLiteral("q.rtf"))); }},
        {"CloseDocument", [&] { return office.CloseDocument(); }},
        {"ShowPrintDialog", [&] { return office.ShowPrintDialog(); }},
        {"QuitWord", [&] { return office.QuitWord(); }},
    };
    for (const auto &[name, call] : calls)
        QVERIFY2(!call(), name);

    // A new start is a new office with a new profile.
    const QList<LaunchedOffice> beforeRestart = runningOffices();
    QVERIFY(office.StartWord());
    QVERIFY(remember(officeLaunchedSince(beforeRestart)).profile != profile);
    QVERIFY(office.OpenDocument(source));
    QVERIFY(office.QuitWord());
}

void LibreOfficeBridgeTest::aKilledOfficeMakesCallsFailAtOnce()
{
    const QString source = writeDocument(QStringLiteral("killed.fodt"), paragraph(QStringLiteral("#x#")));
    LibreOfficeBridge office;
    const QList<LaunchedOffice> before = runningOffices();
    QVERIFY(office.StartWord());
    const LaunchedOffice launched = remember(officeLaunchedSince(before));
    // Group 0 would be this test's own.
    QVERIFY(launched.group > 0);
    const QString profile = launched.profile;
    const QStringList sockets = officeSockets(officeCommandLine(launched.group), profile);
    QVERIFY(allExist(sockets));
    QVERIFY(office.OpenDocument(source));
    ::kill(-pid_t(launched.group), SIGKILL);

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!office.ReplaceFirst(QStringLiteral("#x#"), QStringLiteral("y")));
    QVERIFY(!office.AppendText(QStringLiteral("y")));
    QVERIFY(!office.QuitWord());
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!QFileInfo::exists(profile));
    QVERIFY(!anyExists(sockets));
}

void LibreOfficeBridgeTest::aHungOfficeIsEndedWithinTheBound()
{
    const QString source = writeDocument(QStringLiteral("hung.fodt"), paragraph(QStringLiteral("#x#")));
    OfficeTimeBounds bounds;
    bounds.call = std::chrono::milliseconds(1500);
    LibreOfficeBridge office(LibreOfficeBridge::defaultOfficeProgram(), bounds);
    const QList<LaunchedOffice> before = runningOffices();
    QVERIFY(office.StartWord());
    const LaunchedOffice launched = remember(officeLaunchedSince(before));
    const qint64 group = launched.group;
    // Group 0 would be this test's own.
    QVERIFY(group > 0);
    const QString profile = launched.profile;
    QVERIFY(office.OpenDocument(source));
    ::kill(-pid_t(group), SIGSTOP);

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!office.ReplaceFirst(QStringLiteral("#x#"), QStringLiteral("y")));
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed >= 1400 && elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY(!office.AppendText(QStringLiteral("y")));
    QVERIFY(!groupExists(group));
    QVERIFY(!QFileInfo::exists(profile));
}

void LibreOfficeBridgeTest::aKeptProfileIsUsedAgainAndMadeAgainWhenBroken()
{
    QTemporaryDir cache;
    const QString kept = cache.filePath(QStringLiteral("office-profile"));
    const auto startOnce = [&](LibreOfficeBridge &bridge) {
        const QList<LaunchedOffice> before = runningOffices();
        const bool started = bridge.StartWord();
        return started ? officeLaunchedSince(before).profile : QString();
    };
    {
        LibreOfficeBridge bridge;
        bridge.keepProfileIn(kept);
        QCOMPARE(startOnce(bridge), kept);
        // A second office at the same time gets a fresh profile of its own.
        LibreOfficeBridge second;
        second.keepProfileIn(kept);
        const QString other = startOnce(second);
        QVERIFY(!other.isEmpty() && other != kept);
        QVERIFY(second.QuitWord());
        QVERIFY(!QFileInfo::exists(other));
        QVERIFY(bridge.QuitWord());
    }
    // Kept after a polite quit, with what the office wrote into it.
    const QString settings = kept + QStringLiteral("/user/registrymodifications.xcu");
    QVERIFY(QFileInfo(settings).isFile());
    QVERIFY(QFileInfo(kept + QStringLiteral("/user/extensions")).isDir());

    // Broken: our settings gone. The next start makes it anew.
    QVERIFY(writeFile(settings, "<?xml version=\"1.0\"?><oor:items/>"));
    {
        LibreOfficeBridge bridge;
        bridge.keepProfileIn(kept);
        QCOMPARE(startOnce(bridge), kept);
        QVERIFY(readFile(settings).contains("DisableMacrosExecution"));
        QVERIFY(bridge.QuitWord());
    }
    QVERIFY2(!processesUsing(kept), qPrintable(kept));

    // An office that did not end by itself leaves no kept profile behind.
    {
        LibreOfficeBridge bridge;
        bridge.keepProfileIn(kept);
        const QList<LaunchedOffice> before = runningOffices();
        QVERIFY(bridge.StartWord());
        ::kill(-pid_t(officeLaunchedSince(before).group), SIGKILL);
        QTest::qWait(200);
        QVERIFY(bridge.QuitWord());
    }
    QVERIFY(!QFileInfo::exists(kept));
}

void LibreOfficeBridgeTest::theOfficeEndsWhenThisProgramDies()
{
    if (qEnvironmentVariableIsSet(KilledOwner)) {
        // The owner: starts an office, tells which, and waits to be killed
        // with no chance to end it.
        auto *office = new LibreOfficeBridge;
        QVERIFY(office->StartWord());
        const LaunchedOffice launched = officeLaunchedSince({});
        std::printf("OFFICE %lld %s\n", launched.group, qPrintable(launched.profile));
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(120));
        return;
    }
    QProcess owner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(KilledOwner), QStringLiteral("1"));
    owner.setProcessEnvironment(environment);
    owner.start(QCoreApplication::applicationFilePath(), {QStringLiteral("theOfficeEndsWhenThisProgramDies")});
    QRegularExpressionMatch office;
    QString output;
    while (!office.hasMatch() && owner.waitForReadyRead(60000)) {
        output += QString::fromLocal8Bit(owner.readAllStandardOutput());
        office = QRegularExpression(QStringLiteral("OFFICE (\\d+) (\\S+)\n")).match(output);
    }
    QVERIFY2(office.hasMatch(), qPrintable(output));
    const qint64 group = office.captured(1).toLongLong();
    const QString profile = office.captured(2);
    m_profiles.append(profile);
    QVERIFY(groupExists(group));

    ::kill(pid_t(owner.processId()), SIGKILL);
    QVERIFY(owner.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!groupExists(group), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(profile), 10000);
}

void LibreOfficeBridgeTest::nothingIsLeftWhenThisProgramDiesWhileStartingIt_data()
{
    QTest::addColumn<OfficeProcess::StartStep>("fatalStep");
    QTest::addColumn<bool>("spawned");

    QTest::newRow("profile made") << OfficeProcess::StartStep::ProfileMade << false;
    QTest::newRow("office spawned") << OfficeProcess::StartStep::OfficeSpawned << true;
    QTest::newRow("guardian told of the office") << OfficeProcess::StartStep::GuardianToldOfOffice << true;
    QTest::newRow("office released") << OfficeProcess::StartStep::OfficeReleased << true;
}

void LibreOfficeBridgeTest::nothingIsLeftWhenThisProgramDiesWhileStartingIt()
{
    QFETCH(OfficeProcess::StartStep, fatalStep);
    QFETCH(bool, spawned);

    if (qEnvironmentVariableIsSet(KilledOwner)) {
        // The owner: tells what it has made so far and dies at once, in the
        // middle of the start, the way a kill from outside would end it.
        auto *office = new OfficeProcess;
        office->setStartStepHook([office, fatalStep](OfficeProcess::StartStep step) {
            if (step != fatalStep)
                return;
            std::printf("OFFICE %lld %s %s\n", static_cast<long long>(office->group()),
                        qPrintable(office->profileFolder()), qPrintable(office->pipeName()));
            std::fflush(stdout);
            ::raise(SIGKILL);
        });
        office->start(LibreOfficeBridge::defaultOfficeProgram(), std::chrono::seconds(60));
        QFAIL("the start went past the step it was to die at");
    }
    QProcess owner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(KilledOwner), QStringLiteral("1"));
    owner.setProcessEnvironment(environment);
    owner.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("nothingIsLeftWhenThisProgramDiesWhileStartingIt:%1")
                     .arg(QString::fromUtf8(QTest::currentDataTag()))});
    QVERIFY(owner.waitForFinished(60000));
    QElapsedTimer sinceDeath;
    sinceDeath.start();
    const QString output = QString::fromLocal8Bit(owner.readAllStandardOutput());
    QCOMPARE(owner.exitStatus(), QProcess::CrashExit);
    const QRegularExpressionMatch office =
        QRegularExpression(QStringLiteral("OFFICE (\\d+) (\\S+) (\\S+)\n")).match(output);
    QVERIFY2(office.hasMatch(), qPrintable(output));
    const qint64 group = office.captured(1).toLongLong();
    const QString profile = office.captured(2);
    const QStringList sockets = officeSocketsOf(office.captured(3), profile);
    m_profiles.append(profile);
    QCOMPARE(group > 0, spawned);

    QTRY_VERIFY_WITH_TIMEOUT(!groupExists(group), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!processesUsing(profile), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(profile), 5000);
    QVERIFY(!anyExists(sockets));
    qInfo("nothing left %lld ms after the owner died", sinceDeath.elapsed());
}

QTEST_MAIN(LibreOfficeBridgeTest)
#include "tst_officebridge.moc"
