#include "FixturePack.h"

#include "core/content/ContentFiles.h"
#include "core/content/TextFile.h"
#include "core/exam/TestRun.h"
#include "core/text/Cp1251.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

class TestContentFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsTaskList();
    void taskListFailures_data();
    void taskListFailures();
    void shortTaskFileReadsEmptyFields();
    void resolvesPathsIgnoringCase_data();
    void resolvesPathsIgnoringCase();
    void checksListPathsBeforeARun_data();
    void checksListPathsBeforeARun();
    void stateFilesHaveExactBytes();
    void unchangedStateFileIsNotRewritten();
    void stateFileReads_data();
    void stateFileReads();
    void solvedMapReadsBackAsWritten_data();
    void solvedMapReadsBackAsWritten();
    void refusesTextTheEncodingLacks();
    void rewriteIsAtomicUnderKill();
    void readsUtf8Content_data();
    void readsUtf8Content();
    void readsCp1251EndingInALeadByte();
    void decodesEveryByteAsTheCodec();
    void splitsLinesAtEveryEnding_data();
    void splitsLinesAtEveryEnding();
    void neverFollowsLinksOut();
    void removesInterruptedRewrites();
};

void TestContentFiles::loadsTaskList()
{
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    TestRun run;
    run.slot(12).Heading = QStringLiteral("з попереднього запуску");
    QVERIFY(files.loadTaskList(9, run).ok());
    QCOMPARE(run.TimeLimitText, QStringLiteral("30"));
    QCOMPARE(run.TaskCount, QStringLiteral("9"));
    QCOMPARE(run.slot(1).Kind, QStringLiteral("t"));
    QCOMPARE(run.slot(1).Layout, 4);
    QCOMPARE(run.slot(1).Picture, QStringLiteral("9\\a_1.jpg"));
    QCOMPARE(run.slot(1).AnswerKey, QStringLiteral("Б"));
    QCOMPARE(run.slot(2).AnswerKey, QStringLiteral("А   В"));
    QCOMPARE(run.slot(3).Layout, 54);
    QCOMPARE(run.slot(4).Kind, QStringLiteral("v"));
    QCOMPARE(run.slot(4).AnswerKey, QStringLiteral("весна"));
    QCOMPARE(run.slot(4).MistakeTitle, QStringLiteral("Помилка 4"));
    QCOMPARE(run.slot(4).RevisionTopic, QStringLiteral("Тема 4"));
    QCOMPARE(run.slot(4).Heading, QStringLiteral("Завдання 4 розділу 9"));
    // Slots beyond the list keep what they held.
    QCOMPARE(run.slot(12).Heading, QStringLiteral("з попереднього запуску"));

    const Result<ListHeader> header = files.readListHeader(ContentNames::launchListFile(5));
    QVERIFY(header.ok());
    QCOMPARE(ContentNames::launchListFile(5), QStringLiteral("otbor\\vopr6.txt"));
    QCOMPARE(ContentNames::loadListFile(5), QStringLiteral("otbor\\vopr5.txt"));
}

void TestContentFiles::taskListFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("reason");

    QTest::newRow("list missing") << QString() << QByteArray() << "otbor\\vopr9.txt"
                                  << "не знайдено";
    QTest::newRow("count not a number") << "otbor/vopr9.txt" << QByteArray("30\r\nдесять\r\n") << "otbor\\vopr9.txt"
                                        << "ціле число";
    QTest::newRow("41 tasks") << "otbor/vopr9.txt" << QByteArray("30\r\n41\r\n") << "otbor\\vopr9.txt"
                              << "не більше 40";
    QTest::newRow("leaves the folder") << "otbor/vopr9.txt" << QByteArray("30\r\n1\r\n..\\..\\etc\\passwd\r\n")
                                       << "sourcer\\..\\..\\etc\\passwd"
                                       << "за межі";
    QTest::newRow("drive letter") << "otbor/vopr9.txt" << QByteArray("30\r\n1\r\nC:\\x.txt\r\n") << "sourcer\\C:\\x.txt"
                                  << "за межі";
    QTest::newRow("task file missing") << "otbor/vopr9.txt" << QByteArray("30\r\n1\r\n9\\99.txt\r\n")
                                       << "sourcer\\9\\99.txt"
                                       << "не знайдено";
    QTest::newRow("second task of a folder missing")
        << "otbor/vopr9.txt" << QByteArray("30\r\n2\r\n9\\1.txt\r\n9\\99.txt\r\n") << "sourcer\\9\\99.txt"
        << "не знайдено";
    QTest::newRow("task file is a folder") << "otbor/vopr9.txt" << QByteArray("30\r\n1\r\n9\r\n") << "sourcer\\9"
                                           << "не вдалося прочитати";
    QTest::newRow("no picture line") << "sourcer/9/1.txt" << QByteArray("t\r\n4\r\n") << "sourcer\\9\\1.txt"
                                     << "рядка 3";
    QTest::newRow("layout not a number") << "sourcer/9/1.txt" << cp1251(QStringLiteral("t\r\nчотири\r\n"))
                                         << "sourcer\\9\\1.txt"
                                         << "ціле число";
}

void TestContentFiles::taskListFailures()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    FixturePack pack;
    if (file.isEmpty())
        pack.remove(QStringLiteral("otbor/vopr9.txt"));
    else
        pack.write(file, content);
    const ContentFiles files{ContentRoot(pack.path())};
    TestRun run;
    run.TaskCount = QStringLiteral("unchanged");
    const Status loaded = files.loadTaskList(9, run);
    QVERIFY(!loaded.ok());
    QCOMPARE(loaded.failure().file, named);
    QVERIFY2(loaded.failure().reason.contains(reason), qPrintable(loaded.failure().text()));
    if (QByteArray(QTest::currentDataTag()) == "41 tasks")
        QCOMPARE(run.TaskCount, QStringLiteral("unchanged"));
}

void TestContentFiles::shortTaskFileReadsEmptyFields()
{
    FixturePack pack;
    pack.write(QStringLiteral("sourcer/9/1.txt"), QByteArray("s\r\n44 rows\r\n9\\x.gif"));
    const ContentFiles files{ContentRoot(pack.path())};
    TestRun run;
    QVERIFY(files.loadTaskList(9, run).ok());
    QCOMPARE(run.slot(1).Layout, 44);
    QCOMPARE(run.slot(1).Picture, QStringLiteral("9\\x.gif"));
    QCOMPARE(run.slot(1).AnswerKey, QString());
    QCOMPARE(run.slot(1).Heading, QString());
}

void TestContentFiles::resolvesPathsIgnoringCase_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << "sourcer\\9\\a_1.jpg" << true;
    QTest::newRow("other case") << "SOURCER\\9\\A_1.JPG" << true;
    QTest::newRow("forward slashes") << "sourcer/9/a_1.jpg" << true;
    QTest::newRow("trailing blank as on Windows") << "sourcer\\9\\a_1.jpg " << true;
    QTest::newRow("cyrillic name, other case") << "PICT\\ИКОН_РОЗДИЛИ 2.JPG" << true;
    QTest::newRow("missing") << "sourcer\\9\\a_77.jpg" << false;
    QTest::newRow("parent folder") << "sourcer\\..\\otbor\\flag.txt" << false;
}

void TestContentFiles::resolvesPathsIgnoringCase()
{
    QFETCH(QString, windowsPath);
    QFETCH(bool, found);
    FixturePack pack;
    QCOMPARE(ContentRoot(pack.path()).locate(windowsPath).ok(), found);
}

void TestContentFiles::checksListPathsBeforeARun_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("inside") << QByteArray("30\r\n2\r\n9\\1.txt\r\n9\\77.txt\r\n") << true;
    QTest::newRow("parent folder") << QByteArray("30\r\n2\r\n9\\1.txt\r\n..\\..\\x\r\n") << false;
    QTest::newRow("drive letter") << QByteArray("30\r\n1\r\nD:\\x.txt\r\n") << false;
    QTest::newRow("beyond the count is not read") << QByteArray("30\r\n1\r\n9\\1.txt\r\n..\\x\r\n") << true;
}

void TestContentFiles::checksListPathsBeforeARun()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, accepted);
    FixturePack pack;
    pack.write(QStringLiteral("otbor/vopr9.txt"), list);
    const Status checked = ContentFiles{ContentRoot(pack.path())}.checkTaskListPaths(9);
    QCOMPARE(checked.ok(), accepted);
    if (!accepted)
        QVERIFY(checked.failure().reason.contains(QStringLiteral("за межі")));
}

void TestContentFiles::stateFilesHaveExactBytes()
{
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    QVERIFY(files.writeSolvedMap(QString(99, u'0') + u'1').ok());
    QCOMPARE(pack.bytes(QStringLiteral("otbor/vybor.txt")), QByteArray(99, '0') + '1');
    QVERIFY(files.writeRunMode(2).ok());
    QCOMPARE(pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("2"));
    QVERIFY(files.writeFirstFinish(1, 3).ok());
    QCOMPARE(pack.bytes(QStringLiteral("otbor/flagp.txt")), QByteArray("1\r\n3\r\n"));
    // A state file missing is written anew.
    pack.remove(QStringLiteral("otbor/flagp.txt"));
    QVERIFY(files.writeFirstFinish(0, 0).ok());
    QCOMPARE(pack.bytes(QStringLiteral("otbor/flagp.txt")), QByteArray("0\r\n0\r\n"));
    // A folder that is not there fails, naming the file.
    QDir(pack.file(QStringLiteral("otbor"))).removeRecursively();
    const Status failed = files.writeSolvedMap(QString(100, u'0'));
    QVERIFY(!failed.ok());
    QCOMPARE(failed.failure().file, QStringLiteral("otbor\\vybor.txt"));
}

void TestContentFiles::unchangedStateFileIsNotRewritten()
{
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    const QString path = pack.file(QStringLiteral("otbor/vybor.txt"));
    QVERIFY(files.writeSolvedMap(QString(40, u'0')).ok());
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0));
    const auto setLongAgo = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(longAgo, QFileDevice::FileModificationTime);
    };
    QVERIFY(setLongAgo());

    // The same bytes again: the file is left as it is.
    QVERIFY(files.writeSolvedMap(QString(40, u'0')).ok());
    QCOMPARE(QFileInfo(path).lastModified(), longAgo);
    // Other bytes, even of the same length: rewritten.
    QVERIFY(files.writeSolvedMap(QString(39, u'0') + u'1').ok());
    QVERIFY(QFileInfo(path).lastModified() != longAgo);
    QCOMPARE(pack.bytes(QStringLiteral("otbor/vybor.txt")), QByteArray(39, '0') + '1');
}

void TestContentFiles::stateFileReads_data()
{
    QTest::addColumn<QByteArray>("flagp");
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<int>("firstFinish");
    QTest::addColumn<int>("runMode");
    QTest::newRow("written by the program") << QByteArray("1\r\n4\r\n") << QByteArray("1") << 1 << 1;
    QTest::newRow("leading blanks") << QByteArray("  0\r\n") << QByteArray(" 2") << 0 << 2;
    QTest::newRow("not numbers") << QByteArray("x\r\n") << QByteArray("two") << -1 << -1;
    QTest::newRow("empty") << QByteArray() << QByteArray() << -1 << -1;
}

void TestContentFiles::stateFileReads()
{
    QFETCH(QByteArray, flagp);
    QFETCH(QByteArray, flag);
    QFETCH(int, firstFinish);
    QFETCH(int, runMode);
    FixturePack pack;
    pack.write(QStringLiteral("otbor/flagp.txt"), flagp);
    pack.write(QStringLiteral("otbor/flag.txt"), flag);
    const ContentFiles files{ContentRoot(pack.path())};
    const Result<int> finish = files.readFirstFinishFlag();
    const Result<int> mode = files.readRunMode();
    QCOMPARE(finish.ok() ? finish.value() : -1, firstFinish);
    QCOMPARE(mode.ok() ? mode.value() : -1, runMode);
    if (!mode.ok())
        QCOMPARE(mode.failure().file, QStringLiteral("otbor\\flag.txt"));
}

void TestContentFiles::solvedMapReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("record");
    // Windows-1251 bytes that happen to be valid UTF-8 as well.
    QTest::newRow("three letters one UTF-8 character") << QStringLiteral("г»ї1");
    QTest::newRow("two letters one UTF-8 letter") << QStringLiteral("Р°01");
    QTest::newRow("digits") << QStringLiteral("0101");
}

// The program writes its state files in Windows-1251; reading them must not
// take bytes it wrote for UTF-8 and so move a '1' to another task.
void TestContentFiles::solvedMapReadsBackAsWritten()
{
    QFETCH(QString, record);
    FixturePack pack;
    const ContentFiles files{ContentRoot(pack.path())};
    QVERIFY(files.writeSolvedMap(SolvedMap(record)).ok());
    const Result<SolvedMap> read = files.readSolvedMap();
    QVERIFY(read.ok());
    QCOMPARE(read.value().text(), record);
}

void TestContentFiles::refusesTextTheEncodingLacks()
{
    FixturePack pack;
    const ContentRoot root(pack.path());
    const Status written = TextFile::write(root, QStringLiteral("otbor\\vybor.txt"), {QStringLiteral("0😀")}, false);
    QVERIFY(!written.ok());
    QCOMPARE(pack.bytes(QStringLiteral("otbor/vybor.txt")), QByteArray(100, '0'));
}

// A program killed while it rewrites a state file must leave the old file or
// the new one, never an empty or half-written one.
void TestContentFiles::rewriteIsAtomicUnderKill()
{
    FixturePack pack;
    const QString script = QStringLiteral(
        "import os, signal, subprocess, sys, time\n"
        "exe, folder = sys.argv[1], sys.argv[2]\n"
        "for i in range(40):\n"
        "    p = subprocess.Popen([exe, '-writer', folder])\n"
        "    time.sleep(0.005 + (i % 7) * 0.003)\n"
        "    p.send_signal(signal.SIGKILL)\n"
        "    p.wait()\n"
        "    for name, ok in (('vybor.txt', lambda b: len(b) == 100), ('flagp.txt', lambda b: b in (b'0\\r\\n0\\r\\n', b'1\\r\\n5\\r\\n'))):\n"
        "        data = open(os.path.join(folder, 'otbor', name), 'rb').read()\n"
        "        if not ok(data):\n"
        "            print('broken', name, data); sys.exit(1)\n");
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), script, QCoreApplication::applicationFilePath(), pack.path()});
    QVERIFY(python.waitForFinished(120000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardOutput().constData());
}

// Run as "-writer FOLDER": rewrites the state files until killed.
static int writeForever(const QString &folder)
{
    const ContentFiles files{ContentRoot(folder)};
    for (int i = 0;; ++i) {
        (void)files.writeSolvedMap(QString(100, i % 2 ? u'1' : u'0'));
        (void)files.writeFirstFinish(i % 2, i % 2 ? 5 : 0);
    }
}

void TestContentFiles::readsUtf8Content_data()
{
    const QString task = QStringLiteral("t\r\n4\r\n9\\a_1.jpg\r\nБ\r\n9\\a_1.jpg\r\nПомилка 1\r\nТема 1\r\n"
                                        "Завдання з ключем «Б»\r\n");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Windows-1251") << cp1251(task);
    QTest::newRow("UTF-8") << task.toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + task.toUtf8();
}

// A teacher who saves a task file as UTF-8 gets the key he wrote.
void TestContentFiles::readsUtf8Content()
{
    QFETCH(QByteArray, bytes);
    FixturePack pack;
    pack.write(QStringLiteral("sourcer/9/1.txt"), bytes);
    const ContentFiles files{ContentRoot(pack.path())};
    TestRun run;
    QVERIFY(files.loadTaskList(9, run).ok());
    QCOMPARE(run.slot(1).AnswerKey, QStringLiteral("Б"));
    QCOMPARE(run.slot(1).Heading, QStringLiteral("Завдання з ключем «Б»"));
}

// A Windows-1251 file whose one letter outside ASCII is its very last byte:
// as UTF-8 that byte would begin a character cut short, not be a letter.
void TestContentFiles::readsCp1251EndingInALeadByte()
{
    FixturePack pack;
    pack.write(QStringLiteral("sourcer/9/1.txt"),
               cp1251(QStringLiteral("v\r\n0\r\n9\\a_1.jpg\r\n12\r\n9\\a_1.jpg\r\nM\r\nT\r\n1 Д")));
    const ContentFiles files{ContentRoot(pack.path())};
    TestRun run;
    QVERIFY(files.loadTaskList(9, run).ok());
    QCOMPARE(run.slot(1).Heading, QStringLiteral("1 Д"));
}

void TestContentFiles::decodesEveryByteAsTheCodec()
{
    QByteArray every;
    for (int byte = 255; byte >= 0; --byte)
        every.append(char(byte));
    QStringDecoder codec("windows-1251");
    QCOMPARE(Cp1251::decode(every + every), codec.decode(every + every));
    QCOMPARE(Cp1251::decode("\xAF\xBF \xAA\xBA \xA5\xB4 \xB2\xB3 \xC0\xFF \xB9"), QStringLiteral("Її Єє Ґґ Іі Ая №"));
    QCOMPARE(Cp1251::decode(QByteArray()), QString());
}

void TestContentFiles::splitsLinesAtEveryEnding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << "a\r\nbc\r\n" << QStringList{"a", "bc"};
    QTest::newRow("LF, last line unended") << "a\nbc" << QStringList{"a", "bc"};
    QTest::newRow("lone CR") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << "a\r\n\r\n\nb" << QStringList{"a", "", "", "b"};
    QTest::newRow("CR before CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("only an ending") << "\r\n" << QStringList{""};
    QTest::newRow("no text") << "" << QStringList{};
}

void TestContentFiles::splitsLinesAtEveryEnding()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::splitLines(text), lines);
}

// A link that leads out of the folder is neither written through nor read.
void TestContentFiles::neverFollowsLinksOut()
{
    FixturePack pack;
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    const ContentFiles files{ContentRoot(pack.path())};

    QVERIFY(QFile::remove(pack.file(QStringLiteral("otbor/vybor.txt"))));
    QVERIFY(QFile::link(victim, pack.file(QStringLiteral("otbor/vybor.txt"))));
    const Status written = files.writeSolvedMap(SolvedMap());
    QVERIFY(!written.ok());
    QCOMPARE(written.failure().file, QStringLiteral("otbor\\vybor.txt"));
    QVERIFY2(written.failure().reason.contains(QStringLiteral("посиланням")), qPrintable(written.failure().reason));
    QFile after(victim);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), QByteArray("mine"));

    // A task file that links out is refused like "..".
    QVERIFY(QFile::copy(pack.file(QStringLiteral("sourcer/9/1.txt")), outside.filePath(QStringLiteral("1.txt"))));
    QVERIFY(QFile::remove(pack.file(QStringLiteral("sourcer/9/1.txt"))));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("1.txt")), pack.file(QStringLiteral("sourcer/9/1.txt"))));
    TestRun run;
    const Status loaded = files.loadTaskList(9, run);
    QVERIFY(!loaded.ok());
    QCOMPARE(loaded.failure().file, QStringLiteral("sourcer\\9\\1.txt"));

    // A folder that links out is refused for each file in it, also once it
    // has been found on the way to another.
    QVERIFY(QFile::link(outside.path(), pack.file(QStringLiteral("sourcer/out"))));
    ContentRoot::FoundFolders folders;
    for (const char *name : {"sourcer\\out\\1.txt", "sourcer\\out\\victim.txt"}) {
        const Result<QString> located = files.root().locate(QString::fromLatin1(name), folders);
        QVERIFY2(!located.ok(), name);
        QVERIFY2(located.failure().reason.contains(QStringLiteral("посилання")), qPrintable(located.failure().reason));
    }

    // A link that stays inside is followed as before.
    QVERIFY(QFile::remove(pack.file(QStringLiteral("sourcer/9/1.txt"))));
    QVERIFY(QFile::link(pack.file(QStringLiteral("sourcer/9/2.txt")), pack.file(QStringLiteral("sourcer/9/1.txt"))));
    QVERIFY(files.loadTaskList(9, run).ok());
}

void TestContentFiles::removesInterruptedRewrites()
{
    FixturePack pack;
    pack.write(QStringLiteral("otbor/vybor.txt.REoWNu"), QByteArray(100, '1'));
    pack.write(QStringLiteral("otbor/flagp.txt.a1B2c3"), QByteArray("1"));
    // Not a rewrite's leftovers: a teacher's copy and another file.
    pack.write(QStringLiteral("otbor/vybor.txt.copy"), QByteArray("0"));
    pack.write(QStringLiteral("otbor/vopr1.txt.XXXXXX"), QByteArray("0"));
    const ContentFiles files{ContentRoot(pack.path())};
    files.removeInterruptedRewrites();
    QVERIFY(!QFileInfo::exists(pack.file(QStringLiteral("otbor/vybor.txt.REoWNu"))));
    QVERIFY(!QFileInfo::exists(pack.file(QStringLiteral("otbor/flagp.txt.a1B2c3"))));
    QVERIFY(QFileInfo::exists(pack.file(QStringLiteral("otbor/vybor.txt.copy"))));
    QVERIFY(QFileInfo::exists(pack.file(QStringLiteral("otbor/vopr1.txt.XXXXXX"))));
    QVERIFY(QFileInfo::exists(pack.file(QStringLiteral("otbor/vybor.txt"))));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "-writer")
        return writeForever(QString::fromLocal8Bit(argv[2]));
    TestContentFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contentfiles.moc"
