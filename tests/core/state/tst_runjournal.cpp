#include "FixturePack.h"

#include "core/content/ContentFiles.h"
#include "core/state/ProgramState.h"
#include "core/state/RunJournal.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

class TestRunJournal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripThroughFile();
    void roundTripThroughState();
    void damagedJournalRefused_data();
    void damagedJournalRefused();
    void changedContentRefused_data();
    void changedContentRefused();
    void movedAsideNeverLost();
    void interruptedWritesRemoved();
    void linkOutNeitherWrittenNorRead();
};

namespace {

// A journal with every field away from its default, from the control test
// of the fixture pack.
RunJournal sampleJournal(const FixturePack &pack)
{
    RunJournal j;
    j.sectionNumber = 9;
    j.runMode = 1;
    j.surname = QStringLiteral(" Ґудзь ");
    j.name = QStringLiteral("Їжак");
    j.patronymic = QStringLiteral("Євгенович");
    j.timeLimitText = QStringLiteral("30");
    j.taskCount = QStringLiteral("9");
    j.currentTask = 4;
    j.firstOpenTask = 1;
    j.lastOpenTask = 9;
    j.solved = QStringLiteral("0100") + QString(96, u'0');
    for (int task = 1; task <= 9; ++task) {
        JournalTask t;
        t.givenAnswer = task == 4 ? QStringLiteral(" весна ") : QString(13, u' ');
        t.choicePattern = task == 1 ? QStringLiteral("0100000") : QStringLiteral("0000000");
        t.choiceChanges = task == 1 ? 2 : -1;
        t.rowChanges = task == 3 ? std::array<int, 5>{0, 1, -1, 3, -1} : std::array<int, 5>{-1, -1, -1, -1, -1};
        t.accepted = task % 2 == 1;
        j.tasks.append(t);
    }
    j.testClock = {0, 61, 7};
    j.testClockRunning = true;
    j.testClockShown = false;
    j.lastTestTime = QStringLiteral("00:61:07");
    j.workClock = {2, 3, 4};
    j.workClockRunning = true;
    j.firstFinishFlag = 1;
    j.firstFinishCorrections = 3;
    j.snapshot = QStringLiteral("1") + QString(99, u'0');
    j.sheetPoints = 7;
    j.sheetSolvedCount = 5;
    j.sheetMaxPoints = 40;
    j.sheetCheckedSolved = QStringLiteral("11") + QString(98, u'0');
    j.sheetRunMode = 1;
    j.reportOffered = true;
    j.reportEnabled = true;
    j.typedText = QStringLiteral("вес");
    j.gridRow = 4;
    j.content = digestContent(ContentRoot(pack.path()), 9).value();
    return j;
}

QJsonObject sampleObject(const FixturePack &pack)
{
    return QJsonDocument::fromJson(sampleJournal(pack).toBytes()).object();
}

QByteArray bytesOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

} // namespace

void TestRunJournal::roundTripThroughFile()
{
    FixturePack pack;
    const RunJournal written = sampleJournal(pack);
    QCOMPARE(written.content.size(), 1 + 9); // the list and its nine task files
    const RunJournalFile file{ContentRoot(pack.path())};
    QVERIFY(!file.exists());
    QVERIFY(file.write(written));
    QVERIFY(file.exists());
    const Result<RunJournal> read = file.read();
    QVERIFY2(read, read ? "" : qPrintable(read.failure().text()));
    QVERIFY(read.value() == written);
    QVERIFY(checkContent(read.value(), ContentRoot(pack.path())));
    file.remove();
    QVERIFY(!file.exists());
}

void TestRunJournal::roundTripThroughState()
{
    FixturePack pack;
    const ContentFiles content{ContentRoot(pack.path())};
    RunJournal journal = sampleJournal(pack);
    ProgramState state(content);
    journal.applyTo(state);
    QCOMPARE(state.run.slot(1).GivenAnswer, QString(13, u' '));
    QCOMPARE(state.run.slot(1).ChoiceChanges, 2);
    QCOMPARE(state.run.correctionsUsed(), 2 + 1 + 3);
    QCOMPARE(state.run.slot(4).GivenAnswer, QStringLiteral(" весна "));
    QCOMPARE(state.student.surname, QStringLiteral(" Ґудзь "));
    QCOMPARE(state.warningMinutes.HalfTimeMinute, QStringLiteral("15"));
    QCOMPARE(state.warningMinutes.FiveLeftMinute, QStringLiteral("25"));
    QVERIFY(state.solved.isSolved(2));
    QVERIFY(!state.solved.isSolved(1));

    // What the window tells stays the window's; everything else comes back.
    RunJournal again = journal;
    again.takeFrom(state);
    for (JournalTask &t : journal.tasks)
        t.accepted = false;
    QVERIFY(again == journal);
}

void TestRunJournal::damagedJournalRefused_data()
{
    QTest::addColumn<std::function<QByteArray(const FixturePack &)>>("damage");
    using Damage = std::function<QByteArray(const FixturePack &)>;
    const auto changed = [](const char *field, QJsonValue value) -> Damage {
        return [field, value](const FixturePack &pack) {
            QJsonObject o = sampleObject(pack);
            if (value.isUndefined())
                o.remove(QLatin1String(field));
            else
                o.insert(QLatin1String(field), value);
            return bytesOf(o);
        };
    };
    QTest::newRow("empty file") << Damage([](const FixturePack &) { return QByteArray(); });
    QTest::newRow("not a journal") << Damage([](const FixturePack &) { return QByteArray("1\r\n0\r\n"); });
    QTest::newRow("cut in half") << Damage([](const FixturePack &pack) {
        const QByteArray whole = sampleJournal(pack).toBytes();
        return whole.left(whole.size() / 2);
    });
    QTest::newRow("a list, not an object") << Damage([](const FixturePack &) { return QByteArray("[1, 2]"); });
    QTest::newRow("another version") << changed("journal", 2);
    QTest::newRow("no tasks") << changed("tasks", QJsonValue::Undefined);
    QTest::newRow("a task missing") << Damage([](const FixturePack &pack) {
        QJsonObject o = sampleObject(pack);
        QJsonArray tasks = o.value(QStringLiteral("tasks")).toArray();
        tasks.removeLast();
        o.insert(QStringLiteral("tasks"), tasks);
        return bytesOf(o);
    });
    QTest::newRow("a pattern of eight") << Damage([](const FixturePack &pack) {
        QJsonObject o = sampleObject(pack);
        QJsonArray tasks = o.value(QStringLiteral("tasks")).toArray();
        QJsonObject first = tasks.at(0).toObject();
        first.insert(QStringLiteral("pattern"), QStringLiteral("01000000"));
        tasks.replace(0, first);
        o.insert(QStringLiteral("tasks"), tasks);
        return bytesOf(o);
    });
    QTest::newRow("task shown beyond the list") << changed("currentTask", 10);
    QTest::newRow("section without an entry") << changed("section", 7);
    QTest::newRow("task count in words") << changed("taskCount", QStringLiteral("дев'ять"));
    QTest::newRow("clock seconds past 59") << changed("testClock", QJsonArray{0, 3, 60});
    QTest::newRow("run mode of text") << changed("runMode", QStringLiteral("1"));
    QTest::newRow("no digests") << changed("content", QJsonArray());
    QTest::newRow("digest not hex") << Damage([](const FixturePack &pack) {
        QJsonObject o = sampleObject(pack);
        QJsonArray content = o.value(QStringLiteral("content")).toArray();
        QJsonObject first = content.at(0).toObject();
        first.insert(QStringLiteral("sha256"), QStringLiteral("xyz"));
        content.replace(0, first);
        o.insert(QStringLiteral("content"), content);
        return bytesOf(o);
    });
}

void TestRunJournal::damagedJournalRefused()
{
    QFETCH(std::function<QByteArray(const FixturePack &)>, damage);
    FixturePack pack;
    pack.write(QStringLiteral("otbor/run-journal.json"), damage(pack));
    const RunJournalFile file{ContentRoot(pack.path())};
    QVERIFY(file.exists());
    const Result<RunJournal> read = file.read();
    QVERIFY(!read);
    QVERIFY2(read.failure().text().contains(QStringLiteral("незавершеного тестування")),
             qPrintable(read.failure().text()));
}

void TestRunJournal::changedContentRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file removed
    QTest::addColumn<QString>("named");    // in the reason; empty: accepted

    QTest::newRow("nothing changed") << QString() << QByteArray() << QString();
    QTest::newRow("a task's key") << "sourcer/9/2.txt" << cp1251(QStringLiteral("f\r\n5\r\n9\\a_2.jpg\r\nБ\r\n"))
                                  << "sourcer\\9\\2.txt";
    QTest::newRow("the list's limit") << "otbor/vopr9.txt"
                                      << cp1251(QStringLiteral("31\r\n9\r\n9\\1.txt\r\n9\\2.txt\r\n9\\3.txt\r\n"
                                                               "9\\4.txt\r\n9\\5.txt\r\n9\\6.txt\r\n9\\7.txt\r\n"
                                                               "9\\8.txt\r\n9\\9.txt\r\n"))
                                      << "otbor\\vopr9.txt";
    QTest::newRow("a task file gone") << "sourcer/9/7.txt" << QByteArray() << "sourcer\\9\\7.txt";
}

void TestRunJournal::changedContentRefused()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    FixturePack pack;
    const RunJournal journal = sampleJournal(pack);
    if (!file.isEmpty() && bytes.isEmpty())
        pack.remove(file);
    else if (!file.isEmpty())
        pack.write(file, bytes);
    const Status same = checkContent(journal, ContentRoot(pack.path()));
    if (named.isEmpty()) {
        QVERIFY2(same, same ? "" : qPrintable(same.failure().text()));
        return;
    }
    QVERIFY(!same);
    QVERIFY2(same.failure().text().contains(named), qPrintable(same.failure().text()));
}

void TestRunJournal::movedAsideNeverLost()
{
    FixturePack pack;
    const RunJournalFile file{ContentRoot(pack.path())};
    QStringList aside;
    for (int i = 0; i < 2; ++i) {
        pack.write(QStringLiteral("otbor/run-journal.json"), QByteArray("damaged ") + QByteArray::number(i));
        const Result<QString> moved = file.moveAside();
        QVERIFY(moved);
        QVERIFY(!file.exists());
        QFile kept(moved.value());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("damaged ") + QByteArray::number(i));
        aside.append(moved.value());
    }
    QVERIFY(aside.at(0) != aside.at(1));
    // A start after that finds no journal to read.
    QVERIFY(!file.read());
}

void TestRunJournal::interruptedWritesRemoved()
{
    FixturePack pack;
    const RunJournalFile file{ContentRoot(pack.path())};
    QVERIFY(file.write(sampleJournal(pack)));
    pack.write(QStringLiteral("otbor/run-journal.json.aB3xY9"), "half");
    pack.write(QStringLiteral("otbor/run-journal.json.refused-20260101-101010"), "kept");
    file.removeInterruptedWrites();
    const QStringList left = QDir(pack.file(QStringLiteral("otbor"))).entryList({QStringLiteral("run-journal*")});
    QCOMPARE(left, (QStringList{QStringLiteral("run-journal.json"),
                                QStringLiteral("run-journal.json.refused-20260101-101010")}));
}

// A journal that is a link out of the folder could make every clock tick
// overwrite a file elsewhere.
void TestRunJournal::linkOutNeitherWrittenNorRead()
{
    FixturePack pack;
    const FixturePack outside; // any folder beside the pack
    const QString victim = QStringLiteral("victim.json");
    outside.write(victim, sampleJournal(pack).toBytes());
    QVERIFY(QFile::link(outside.file(victim), pack.file(QStringLiteral("otbor/run-journal.json"))));
    const RunJournalFile file{ContentRoot(pack.path())};

    const Status written = file.write(RunJournal());
    QVERIFY(!written.ok());
    QCOMPARE(written.failure().file, RunJournalFile::FileName);
    QVERIFY(!file.read());
    file.remove();
    QVERIFY(!file.moveAside());
    QCOMPARE(outside.bytes(victim), sampleJournal(pack).toBytes());
}

QTEST_GUILESS_MAIN(TestRunJournal)
#include "tst_runjournal.moc"
