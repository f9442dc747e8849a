#include "AttemptText.h"

#include "store/DeferredResultsStore.h"
#include "store/OpenResultsStore.h"
#include "store/ServerSettings.h"
#include "store/SqliteResultsStore.h"
#include "store/SyncingResultsStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

Q_DECLARE_METATYPE(Attempt)

namespace {

QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// Writes an SQLite file the way something other than this store left it.
void makeSqliteFile(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("fixture-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(statement), qPrintable(statement));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QStringList tablesAndVersion(const QString &path)
{
    const QString name = QStringLiteral("look-") + path;
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            found = db.tables();
            found.sort();
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT version FROM store_schema")) && query.next())
                found.append(QStringLiteral("version %1").arg(query.value(0).toInt()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLocalStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void newestFirstBySection();
    void addIsIdempotentOnTheId_data();
    void addIsIdempotentOnTheId();
    void olderFileIsCarriedForward_data();
    void olderFileIsCarriedForward();
    void unusableFileFails_data();
    void unusableFileFails();
    void twoStoresOnOneFile();
    void serverSettings_data();
    void serverSettings();
    void factoryChoosesByServerIni();
    void deferredStoreOpensAtFirstUse();
};

void TestLocalStore::roundTrip_data()
{
    QTest::addColumn<Attempt>("attempt");

    QTest::newRow("full attempt, offset and milliseconds kept")
        << sampleAttempt(QStringLiteral("a-1"), at(QStringLiteral("2026-03-14T09:05:07.250+02:00")));
    Attempt rerun = sampleAttempt(QStringLiteral("a-2"), at(QStringLiteral("2026-07-01T23:59:59.000+03:00")), 9);
    rerun.rerun = true;
    rerun.corrections = 4;
    // Task order as the run had it, not sorted; quotes and apostrophes as
    // a student types them.
    rerun.tasks = {{17, false, QStringLiteral("'; DROP TABLE attempts; --"), QStringLiteral("ʼ"), QStringLiteral("")},
                   {2, true, QStringLiteral("Б"), QStringLiteral("Б"), QStringLiteral("Тема \"лапки\"")},
                   {9, false, QString(), QStringLiteral("3142"), QStringLiteral("Відповідність")}};
    QTest::newRow("rerun of the control test, unsorted tasks, quotes") << rerun;
    Attempt bare;
    bare.id = QStringLiteral("a-3");
    bare.checkedAt = at(QStringLiteral("2025-12-31T00:00:00.000Z"));
    QTest::newRow("empty names, no tasks") << bare;
}

void TestLocalStore::roundTrip()
{
    QFETCH(Attempt, attempt);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/results.sqlite"));
    {
        auto store = SqliteResultsStore::open(path);
        QVERIFY2(store, qPrintable(whyNot(store)));
        QVERIFY(store.value()->add(attempt));
        auto read = store.value()->attempts();
        QVERIFY(read);
        QCOMPARE(attemptTexts(*read), QStringList{attemptText(attempt)});
    }
    // And from the file alone, by a store opened afresh.
    auto reopened = SqliteResultsStore::open(path);
    QVERIFY(reopened);
    auto read = reopened.value()->attempts();
    QVERIFY(read);
    QCOMPARE(attemptTexts(*read), QStringList{attemptText(attempt)});
    QCOMPARE(read->first().checkedAt.offsetFromUtc(), attempt.checkedAt.offsetFromUtc());
    QCOMPARE(reopened.value()->pending().value(), QStringList{attempt.id});
}

void TestLocalStore::newestFirstBySection()
{
    QTemporaryDir dir;
    auto store = SqliteResultsStore::open(dir.filePath(QStringLiteral("results.sqlite")));
    QVERIFY(store);
    // Kept out of order; two in the same millisecond, told apart by arrival;
    // an earlier wall clock in a later instant (another offset).
    const QList<Attempt> kept{
        sampleAttempt(QStringLiteral("mid"), at(QStringLiteral("2026-02-02T10:00:00.000+02:00")), 3),
        sampleAttempt(QStringLiteral("old"), at(QStringLiteral("2026-01-01T10:00:00.000+02:00")), 3),
        sampleAttempt(QStringLiteral("new"), at(QStringLiteral("2026-03-03T10:00:00.000+02:00")), 1),
        sampleAttempt(QStringLiteral("tie-first"), at(QStringLiteral("2026-02-03T10:00:00.000+02:00")), 3),
        sampleAttempt(QStringLiteral("tie-second"), at(QStringLiteral("2026-02-03T10:00:00.000+02:00")), 3),
        sampleAttempt(QStringLiteral("east"), at(QStringLiteral("2026-02-04T09:00:00.000+00:00")), 3),
    };
    for (const Attempt &a : kept)
        QVERIFY(store.value()->add(a));

    auto ids = [](const QList<Attempt> &attempts) {
        QStringList list;
        for (const Attempt &a : attempts)
            list.append(a.id);
        return list;
    };
    QCOMPARE(ids(store.value()->attempts().value()),
             (QStringList{"new", "east", "tie-second", "tie-first", "mid", "old"}));
    QCOMPARE(ids(store.value()->attempts(3).value()), (QStringList{"east", "tie-second", "tie-first", "mid", "old"}));
    QCOMPARE(ids(store.value()->attempts(1).value()), QStringList{"new"});
    QCOMPARE(ids(store.value()->attempts(5).value()), QStringList{});
    // Each kept with its own outcomes.
    QCOMPARE(store.value()->attempts(1).value().first().tasks.size(), 3);
    QCOMPARE(store.value()->pending().value(), (QStringList{"mid", "old", "new", "tie-first", "tie-second", "east"}));
}

void TestLocalStore::addIsIdempotentOnTheId_data()
{
    QTest::addColumn<bool>("sameContent");
    QTest::addColumn<bool>("reopenBetween");

    QTest::newRow("the same attempt twice") << true << false;
    QTest::newRow("the same id with other content: the first is kept") << false << false;
    QTest::newRow("the same attempt after a restart of the program") << true << true;
}

void TestLocalStore::addIsIdempotentOnTheId()
{
    QFETCH(bool, sameContent);
    QFETCH(bool, reopenBetween);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.sqlite"));
    const Attempt first = sampleAttempt(QStringLiteral("once"), at(QStringLiteral("2026-05-05T12:00:00.000+03:00")));
    Attempt second = first;
    if (!sameContent) {
        second.points = 0;
        second.tasks.removeLast();
    }
    auto store = SqliteResultsStore::open(path);
    QVERIFY(store);
    QVERIFY(store.value()->add(first));
    if (reopenBetween) {
        store = SqliteResultsStore::open(path);
        QVERIFY(store);
    }
    QVERIFY(store.value()->add(second));
    QCOMPARE(attemptTexts(store.value()->attempts().value()), QStringList{attemptText(first)});
    QCOMPARE(store.value()->pending().value(), QStringList{QStringLiteral("once")});
}

void TestLocalStore::olderFileIsCarriedForward_data()
{
    QTest::addColumn<QStringList>("statements");  // what made the file; none: a file of no bytes
    QTest::addColumn<QStringList>("otherTables"); // tables not the store's, left as they were

    QTest::newRow("a file of no bytes") << QStringList{} << QStringList{};
    QTest::newRow("a database with no layout")
        << QStringList{QStringLiteral("PRAGMA user_version = 0")} << QStringList{};
    QTest::newRow("a database holding a table of its own")
        << QStringList{QStringLiteral("CREATE TABLE notes (text TEXT)"),
                       QStringLiteral("INSERT INTO notes VALUES ('лишити')")}
        << QStringList{QStringLiteral("notes")};
}

void TestLocalStore::olderFileIsCarriedForward()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, otherTables);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.sqlite"));
    if (statements.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        makeSqliteFile(path, statements);
    }

    const Attempt attempt = sampleAttempt(QStringLiteral("after"), at(QStringLiteral("2026-09-01T08:30:00.000+03:00")));
    {
        auto store = SqliteResultsStore::open(path);
        QVERIFY2(store, qPrintable(whyNot(store)));
        QVERIFY(store.value()->add(attempt));
    }
    QStringList expected = otherTables + QStringList{"attempts", "outbox", "store_schema", "task_outcomes"};
    expected.sort();
    expected.append(QStringLiteral("version %1").arg(SqliteResultsStore::layoutVersion()));
    QCOMPARE(tablesAndVersion(path), expected);
    auto reopened = SqliteResultsStore::open(path);
    QVERIFY(reopened);
    QCOMPARE(attemptTexts(reopened.value()->attempts().value()), QStringList{attemptText(attempt)});
}

void TestLocalStore::unusableFileFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // a fragment of the Ukrainian reason

    QTest::newRow("text, not a database") << "text"
                                          << "це не файл результатів";
    QTest::newRow("a layout of a newer program") << "newer"
                                                 << "новіша версія програми";
    QTest::newRow("someone else's attempts table") << "foreign"
                                                   << "чужі таблиці";
    QTest::newRow("a folder in place of the file") << "folder"
                                                   << "тека";
    QTest::newRow("its folder cannot be made") << "blocked"
                                               << "не вдалося створити теку";
}

void TestLocalStore::unusableFileFails()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("results.sqlite"));
    if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("Це не база даних, а список учнів.\n").repeated(40).toUtf8());
    } else if (kind == QLatin1String("newer")) {
        makeSqliteFile(
            path,
            {QStringLiteral("CREATE TABLE store_schema (version INTEGER NOT NULL)"),
             QStringLiteral("INSERT INTO store_schema VALUES (%1)").arg(SqliteResultsStore::layoutVersion() + 1)});
    } else if (kind == QLatin1String("foreign")) {
        makeSqliteFile(path, {QStringLiteral("CREATE TABLE attempts (who TEXT)")});
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("results.sqlite")));
    } else if (kind == QLatin1String("blocked")) {
        QFile file(dir.filePath(QStringLiteral("data")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = dir.filePath(QStringLiteral("data/results.sqlite"));
    }
    const QByteArray before = bytesOf(path);

    auto store = SqliteResultsStore::open(path);
    QVERIFY(!store);
    QCOMPARE(store.failure().file, QDir::toNativeSeparators(path));
    QVERIFY2(store.failure().reason.contains(reason), qPrintable(store.failure().reason));
    QCOMPARE(bytesOf(path), before);
}

void TestLocalStore::twoStoresOnOneFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.sqlite"));
    auto first = SqliteResultsStore::open(path);
    auto second = SqliteResultsStore::open(path);
    QVERIFY(first && second);
    const Attempt a = sampleAttempt(QStringLiteral("shared"), at(QStringLiteral("2026-04-04T04:04:04.004+03:00")));
    QVERIFY(first.value()->add(a));
    QCOMPARE(attemptTexts(second.value()->attempts().value()), QStringList{attemptText(a)});
    first = Failure{};
    QCOMPARE(second.value()->attempts().value().size(), 1);
}

void TestLocalStore::serverSettings_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("read"); // host port database user sslmode timeout, or the failure's fragment

    QTest::newRow("every key") << "[server]\nhost=results.school.lan\nport=6432\ndatabase=zno\nuser=lab\n"
                                  "sslmode=require\nconnect_timeout=7\n"
                               << "results.school.lan 6432 zno lab require 7";
    QTest::newRow("port and timeout left out") << "[server]\nhost=/run/postgresql\ndatabase=zno\nuser=lab\n"
                                               << "/run/postgresql 5432 zno lab  3";
    QTest::newRow("comments as the README shows them")
        << "; written by the teacher\n[server]\nhost=results.school.lan   ; the lab's server\n"
           "database=zno\nuser=lab\nsslmode=require           ; optional\n"
        << "results.school.lan 5432 zno lab require 3";
    QTest::newRow("a password in the file") << "[server]\nhost=h\ndatabase=zno\nuser=lab\npassword=secret\n"
                                            << "~/.pgpass";
    QTest::newRow("no user") << "[server]\nhost=h\ndatabase=zno\n"
                             << "не вказано user";
    QTest::newRow("keys outside [server]") << "host=h\ndatabase=zno\nuser=lab\n"
                                           << "не вказано host";
    QTest::newRow("port not a number") << "[server]\nhost=h\nport=п'ять\ndatabase=zno\nuser=lab\n"
                                       << "port має бути цілим числом";
    QTest::newRow("port out of range") << "[server]\nhost=h\nport=70000\ndatabase=zno\nuser=lab\n"
                                       << "port має бути цілим числом від 1 до 65535";
}

void TestLocalStore::serverSettings()
{
    QFETCH(QString, ini);
    QFETCH(QString, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("server.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini.toUtf8());
    file.close();

    auto settings = ServerSettings::read(path);
    if (!settings) {
        QVERIFY2(settings.failure().reason.contains(read), qPrintable(whyNot(settings)));
        QCOMPARE(settings.failure().file, QDir::toNativeSeparators(path));
        return;
    }
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(settings->host)
                 .arg(settings->port)
                 .arg(settings->database, settings->user, settings->sslMode)
                 .arg(settings->connectTimeout),
             read);
}

void TestLocalStore::factoryChoosesByServerIni()
{
    QTemporaryDir data;
    QTemporaryDir config;
    const Attempt a = sampleAttempt(QStringLiteral("f-1"), at(QStringLiteral("2026-10-10T10:10:10.000+03:00")));
    {
        auto store = openResultsStore(data.path(), config.path());
        QVERIFY(store);
        QVERIFY(dynamic_cast<SqliteResultsStore *>(store.value().get()));
        QVERIFY(store.value()->add(a));
        QVERIFY(store.value()->sendPending());
    }
    QVERIFY(QFile::exists(data.filePath(QStringLiteral("results.sqlite"))));

    // A server.ini the teacher got wrong: the results are still kept, and
    // every send says what to mend.
    QFile ini(config.filePath(QStringLiteral("server.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[server]\nhost=h\ndatabase=zno\n");
    ini.close();
    auto store = openResultsStore(data.path(), config.path());
    QVERIFY(store);
    auto *syncing = dynamic_cast<SyncingResultsStore *>(store.value().get());
    QVERIFY(syncing);
    const Attempt b = sampleAttempt(QStringLiteral("f-2"), at(QStringLiteral("2026-10-11T10:10:10.000+03:00")));
    QVERIFY(syncing->add(b));
    QVERIFY(!syncing->lastSend());
    const Status sent = syncing->sendPending();
    QVERIFY(!sent);
    QVERIFY2(sent.failure().reason.contains(QStringLiteral("не вказано user")), qPrintable(whyNot(sent)));
    QCOMPARE(syncing->pending().value(), (QStringList{"f-1", "f-2"}));
    QCOMPARE(attemptTexts(syncing->attempts().value()), (QStringList{attemptText(b), attemptText(a)}));

    // A data folder that cannot be made is the one failure of opening.
    QFile blocker(data.filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    auto failed = openResultsStore(data.filePath(QStringLiteral("blocked")), config.path());
    QVERIFY(!failed);
}

QTEST_GUILESS_MAIN(TestLocalStore)
// Nothing is opened at start; a file that cannot be opened fails each use
// and keeps nothing; each attempt kept is passed on.
void TestLocalStore::deferredStoreOpensAtFirstUse()
{
    QTemporaryDir dir;
    int opened = 0;
    int passedOn = 0;
    bool usable = false;
    const QString file = dir.filePath(QStringLiteral("results.sqlite"));
    DeferredResultsStore store(
        [&]() -> Result<std::unique_ptr<ResultsStore>> {
            ++opened;
            if (!usable)
                return Failure{file, QStringLiteral("не відкривається")};
            auto local = SqliteResultsStore::open(file);
            if (!local)
                return local.failure();
            return std::unique_ptr<ResultsStore>(std::move(local).value());
        },
        [&] { ++passedOn; });
    QCOMPARE(opened, 0);
    QVERIFY(!QFile::exists(file));

    const Attempt a = sampleAttempt(QStringLiteral("d-1"), at(QStringLiteral("2026-03-14T09:05:07.250+02:00")));
    const Status refused = store.add(a);
    QVERIFY(!refused);
    QCOMPARE(refused.failure().reason, QStringLiteral("не відкривається"));
    QVERIFY(!store.attempts());
    QCOMPARE(passedOn, 0);

    usable = true;
    QVERIFY(store.add(a));
    QVERIFY(store.add(a)); // kept once, passed on again: the sender finds nothing new
    QCOMPARE(attemptTexts(store.attempts().value()), QStringList{attemptText(a)});
    QCOMPARE(opened, 3);
    QCOMPARE(passedOn, 2);
}

#include "tst_localstore.moc"
