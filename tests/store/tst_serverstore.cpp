#include "AttemptText.h"
#include "TestPostgres.h"

#include "store/OpenResultsStore.h"
#include "store/ResultsSender.h"
#include "store/ServerResultsStore.h"
#include "store/SqliteResultsStore.h"
#include "store/SyncingResultsStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

QDateTime minute(int n)
{
    return QDateTime::fromString(QStringLiteral("2026-11-02T09:00:00.000+02:00"), Qt::ISODateWithMs).addSecs(60 * n);
}

// A machine of the lab: its own data folder and file, the shared server.
struct Machine {
    QTemporaryDir data;
    std::unique_ptr<SyncingResultsStore> store;

    Machine(const ServerSettings &settings, std::unique_ptr<ResultsStore> server = {})
    {
        auto local = SqliteResultsStore::open(data.filePath(QStringLiteral("results.sqlite")));
        if (!local)
            qFatal("%s", qPrintable(local.failure().text()));
        if (!server)
            server = std::make_unique<ServerResultsStore>(settings);
        store = std::make_unique<SyncingResultsStore>(std::move(local).value(), std::move(server));
    }
    QStringList pending() const { return store->pending().value(); }
};

// The server as a machine reaches it, but after the attempt it is told of
// the server goes down: either just after storing the attempt, before the
// machine hears so (the reply lost with the server), or just before.
class DyingServer : public ResultsStore {
public:
    DyingServer(const ServerSettings &settings, std::function<void()> die) : m_real(settings), m_die(std::move(die)) {}
    QString dieAt;
    bool storedBeforeDeath = false;
    Status add(const Attempt &attempt) override
    {
        if (attempt.id != dieAt)
            return m_real.add(attempt);
        dieAt.clear();
        if (!storedBeforeDeath) {
            m_die();
            return m_real.add(attempt);
        }
        if (Status stored = m_real.add(attempt); !stored)
            return stored;
        m_die();
        return Failure{{}, QStringLiteral("the connection ended before the reply")};
    }
    Result<QList<Attempt>> attempts(std::optional<int> section) const override { return m_real.attempts(section); }

private:
    ServerResultsStore m_real;
    std::function<void()> m_die;
};

} // namespace

class TestServerStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void twoMachinesThroughOutages();
    void serverDiesWhileSending_data();
    void serverDiesWhileSending();
    void connectionLostInsideTheTransaction();
    void tablesMadeOnceWithTheirVersion();
    void passwordFile_data();
    void passwordFile();
    void factoryWithServerIni();
    void senderOnItsOwnThread();
    void labUserMayOnlyAdd();

private:
    // Every attempt on the server, as a teacher's view reads it.
    QStringList onServer(std::optional<int> section = std::nullopt)
    {
        ServerResultsStore teacher(m_server.settings());
        auto all = teacher.attempts(section);
        if (!all)
            return {all.failure().text()};
        return attemptTexts(*all);
    }

    // A connection as the server's owner, not yet open.
    QSqlDatabase ownerDatabase(const QString &connection) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(m_server.socketFolder());
        db.setDatabaseName(QStringLiteral("zno"));
        db.setUserName(TestPostgres::user());
        db.setPassword(TestPostgres::password());
        return db;
    }

    // Runs statements as the server's owner; the first failing one is
    // returned, and "no row" for a query that found nothing.
    QString asOwner(const QStringList &statements)
    {
        const QString connection = QStringLiteral("test-owner");
        QString failed;
        {
            QSqlDatabase db = ownerDatabase(connection);
            if (!db.open())
                failed = db.lastError().text();
            for (const QString &statement : statements) {
                QSqlQuery query(db);
                if (failed.isEmpty() && !query.exec(statement))
                    failed = statement + QStringLiteral(": ") + query.lastError().text();
                else if (failed.isEmpty() && query.isSelect() && !query.next())
                    failed = QStringLiteral("no row");
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return failed;
    }

    TestPostgres m_server;
};

void TestServerStore::initTestCase()
{
    QVERIFY2(m_server.setUp(), qPrintable(m_server.error()));
}

void TestServerStore::init()
{
    // Each test begins on a server with no tables, which the first store to
    // sign in makes.
    if (!m_server.running())
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    const QString connection = QStringLiteral("test-reset");
    {
        QSqlDatabase db = ownerDatabase(connection);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SET client_min_messages = warning")));
        QVERIFY(query.exec(QStringLiteral("DROP TABLE IF EXISTS task_outcomes, attempts, store_schema")));
        QVERIFY(query.exec(QStringLiteral("DROP ROLE IF EXISTS zno_lab")));
        QVERIFY(query.exec(QStringLiteral("DROP FUNCTION IF EXISTS die_mid_write()")));
        QVERIFY(query.exec(QStringLiteral("DROP SEQUENCE IF EXISTS die_once")));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

void TestServerStore::twoMachinesThroughOutages()
{
    Machine first(m_server.settings());
    Machine second(m_server.settings());
    QList<Attempt> everyone;
    auto add = [&](Machine &machine, const QString &id, int at, int section) {
        Attempt a = sampleAttempt(id, minute(at), section);
        a.surname = &machine == &first ? QStringLiteral("Перша") : QStringLiteral("Друга");
        everyone.prepend(a);
        return machine.store->add(a);
    };

    QVERIFY(add(first, QStringLiteral("a1"), 1, 1));
    QVERIFY(add(second, QStringLiteral("b1"), 2, 3));
    QCOMPARE(first.pending(), QStringList{});
    QCOMPARE(second.pending(), QStringList{});

    m_server.stop();
    QVERIFY(add(first, QStringLiteral("a2"), 3, 1));
    QVERIFY(add(second, QStringLiteral("b2"), 4, 3));
    QVERIFY(add(first, QStringLiteral("a3"), 5, 3));
    QCOMPARE(first.pending(), (QStringList{"a2", "a3"}));
    QCOMPARE(second.pending(), QStringList{"b2"});
    const Status away = first.store->sendPending();
    QVERIFY(!away);
    QVERIFY2(away.failure().reason.contains(QStringLiteral("з’єднатися з сервером")), qPrintable(whyNot(away)));
    QCOMPARE(first.pending(), (QStringList{"a2", "a3"}));

    // Back again: the second machine's next attempt takes its waiting one
    // along, over a connection the restart broke; the first sends on its timer.
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY(add(second, QStringLiteral("b3"), 6, 3));
    QCOMPARE(second.pending(), QStringList{});
    QCOMPARE(first.pending(), (QStringList{"a2", "a3"}));
    QVERIFY(first.store->sendPending());
    QCOMPARE(first.pending(), QStringList{});
    QVERIFY(first.store->sendPending());
    QVERIFY(second.store->sendPending());

    QCOMPARE(onServer(), attemptTexts(everyone));
    QStringList thirdSection;
    for (const Attempt &a : everyone)
        if (a.section == 3)
            thirdSection.append(attemptText(a));
    QCOMPARE(onServer(3), thirdSection);
    // Each machine shows its own attempts only.
    const QList<Attempt> own = first.store->attempts().value();
    QCOMPARE(own.size(), 3);
    for (const Attempt &a : own)
        QCOMPARE(a.surname, QStringLiteral("Перша"));
}

void TestServerStore::serverDiesWhileSending_data()
{
    QTest::addColumn<int>("dieAt"); // the attempt (of four waiting) the server goes down with
    QTest::addColumn<bool>("storedBeforeDeath");
    QTest::addColumn<QStringList>("leftWaiting");

    QTest::newRow("stored the second, the reply lost") << 1 << true << QStringList{"w1", "w2", "w3"};
    QTest::newRow("stored the last, the reply lost") << 3 << true << QStringList{"w3"};
    QTest::newRow("down before the second reached it") << 1 << false << QStringList{"w1", "w2", "w3"};
    QTest::newRow("down before the first reached it") << 0 << false << QStringList{"w0", "w1", "w2", "w3"};
}

void TestServerStore::serverDiesWhileSending()
{
    QFETCH(int, dieAt);
    QFETCH(bool, storedBeforeDeath);
    QFETCH(QStringList, leftWaiting);

    auto dying = std::make_unique<DyingServer>(m_server.settings(), [this] { m_server.crash(); });
    DyingServer *server = dying.get();
    Machine machine(m_server.settings(), std::move(dying));
    QList<Attempt> kept;
    m_server.stop();
    for (int i = 0; i < 4; ++i) {
        kept.prepend(sampleAttempt(QStringLiteral("w%1").arg(i), minute(i)));
        QVERIFY(machine.store->add(kept.first()));
    }
    QCOMPARE(machine.pending().size(), 4);

    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    server->dieAt = QStringLiteral("w%1").arg(dieAt);
    server->storedBeforeDeath = storedBeforeDeath;
    QVERIFY(!machine.store->sendPending());
    QVERIFY(!m_server.running());
    QCOMPARE(machine.pending(), leftWaiting);

    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY(machine.store->sendPending());
    QCOMPARE(machine.pending(), QStringList{});
    QCOMPARE(onServer(), attemptTexts(kept));
}

// The server ends the connection after the attempt's row is written and
// before its outcomes are: nothing of it may stay, and the send made again
// keeps it once, with all its outcomes.
void TestServerStore::connectionLostInsideTheTransaction()
{
    Machine machine(m_server.settings());
    const Attempt first = sampleAttempt(QStringLiteral("m0"), minute(0));
    const Attempt second = sampleAttempt(QStringLiteral("m1"), minute(1));
    QVERIFY(machine.store->add(first));
    QCOMPARE(machine.pending(), QStringList{});
    // A sequence, as it alone is not undone with the transaction it dies in.
    const QString made =
        asOwner({QStringLiteral("CREATE SEQUENCE die_once"),
                 QStringLiteral("CREATE FUNCTION die_mid_write() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                "IF NEW.attempt_id = 'm1' AND nextval('die_once') = 1 THEN "
                                "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(30); END IF; "
                                "RETURN NEW; END $$"),
                 QStringLiteral("CREATE TRIGGER die_mid_write BEFORE INSERT ON task_outcomes FOR EACH ROW "
                                "EXECUTE FUNCTION die_mid_write()")});
    QVERIFY2(made.isEmpty(), qPrintable(made));

    QVERIFY(machine.store->add(second));
    QVERIFY2(machine.store->lastSend(), qPrintable(whyNot(machine.store->lastSend())));
    QCOMPARE(machine.pending(), QStringList{});
    QCOMPARE(onServer(), (QStringList{attemptText(second), attemptText(first)}));
    // And the connection did die once: one number for the first outcome of
    // the send that died, one for each outcome of the send made again.
    QCOMPARE(asOwner({QStringLiteral("SELECT 1 FROM die_once WHERE last_value = %1").arg(1 + second.tasks.size())}),
             QString());
    QCOMPARE(asOwner({QStringLiteral("SELECT 1 FROM die_once WHERE last_value = %1").arg(2 + second.tasks.size())}),
             QStringLiteral("no row"));
}

void TestServerStore::tablesMadeOnceWithTheirVersion()
{
    const QString versionIsCurrent =
        QStringLiteral("SELECT 1 FROM store_schema HAVING count(*) = 1 AND min(version) = %1")
            .arg(ServerResultsStore::layoutVersion());
    QVERIFY(asOwner({versionIsCurrent}).contains(QStringLiteral("does not exist")));
    const Attempt a = sampleAttempt(QStringLiteral("v1"), minute(0));
    QVERIFY(ServerResultsStore(m_server.settings()).add(a));
    QVERIFY(ServerResultsStore(m_server.settings()).add(sampleAttempt(QStringLiteral("v2"), minute(1))));
    QCOMPARE(asOwner({versionIsCurrent}), QString());

    // Tables a newer program left: this one neither writes nor reads them.
    QCOMPARE(asOwner({QStringLiteral("UPDATE store_schema SET version = version + 1")}), QString());
    ServerResultsStore older(m_server.settings());
    const Status added = older.add(sampleAttempt(QStringLiteral("v3"), minute(2)));
    QVERIFY(!added);
    QVERIFY2(added.failure().reason.contains(QStringLiteral("новіша версія програми")), qPrintable(whyNot(added)));
    QVERIFY(!older.attempts());
    QCOMPARE(asOwner({QStringLiteral("SELECT 1 FROM attempts HAVING count(*) = 2")}), QString());
}

void TestServerStore::passwordFile_data()
{
    QTest::addColumn<int>("permissions"); // octal, as chmod takes them; 0: no file
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<QString>("refusal"); // a fragment; empty: the attempt reaches the server

    QTest::newRow("owner's only") << 0600 << true << "";
    QTest::newRow("owner reads only") << 0400 << true << "";
    QTest::newRow("the group reads it") << 0640 << true << "chmod 600";
    QTest::newRow("everyone reads it") << 0604 << true << "chmod 600";
    QTest::newRow("a wrong password") << 0600 << false << "з’єднатися з сервером";
    QTest::newRow("no password file") << 0 << true << "з’єднатися з сервером";
}

void TestServerStore::passwordFile()
{
    QFETCH(int, permissions);
    QFETCH(bool, rightPassword);
    QFETCH(QString, refusal);

    QTemporaryDir home;
    ServerSettings settings = m_server.settings();
    settings.passwordFile = home.filePath(QStringLiteral(".pgpass"));
    if (permissions != 0) {
        QFile file(settings.passwordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("*:*:*:%1:%2\n")
                       .arg(TestPostgres::user(), rightPassword ? TestPostgres::password() : QStringLiteral("не той"))
                       .toUtf8());
        file.close();
        QFile::Permissions mode;
        const std::pair<int, QFile::Permission> bits[] = {
            {0400, QFile::ReadOwner}, {0200, QFile::WriteOwner}, {0040, QFile::ReadGroup}, {0004, QFile::ReadOther}};
        for (const auto &[bit, permission] : bits)
            if (permissions & bit)
                mode |= permission;
        QVERIFY(file.setPermissions(mode));
    }

    ServerResultsStore store(settings);
    const Attempt a = sampleAttempt(QStringLiteral("p1"), minute(0));
    const Status added = store.add(a);
    if (refusal.isEmpty()) {
        QVERIFY2(added, qPrintable(whyNot(added)));
        QCOMPARE(onServer(), QStringList{attemptText(a)});
        return;
    }
    QVERIFY(!added);
    QVERIFY2(added.failure().text().contains(refusal), qPrintable(whyNot(added)));
    if (refusal == QLatin1String("chmod 600"))
        QCOMPARE(added.failure().file, settings.passwordFile);
    QCOMPARE(onServer(), QStringList{});
}

void TestServerStore::factoryWithServerIni()
{
    QTemporaryDir data;
    QTemporaryDir config;
    QFile ini(config.filePath(QStringLiteral("server.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[server]\nhost=%1\ndatabase=zno\nuser=%2\nconnect_timeout=2\n")
                  .arg(m_server.socketFolder(), TestPostgres::user())
                  .toUtf8());
    ini.close();
    qputenv("PGPASSFILE", QFile::encodeName(m_server.passwordFile()));

    auto store = openResultsStore(data.path(), config.path());
    QVERIFY(store);
    const Attempt a = sampleAttempt(QStringLiteral("ini-1"), minute(7), 2);
    QVERIFY(store.value()->add(a));
    QVERIFY(store.value()->sendPending());
    QCOMPARE(onServer(), QStringList{attemptText(a)});
    QCOMPARE(attemptTexts(store.value()->attempts().value()), QStringList{attemptText(a)});
    qunsetenv("PGPASSFILE");
}

// The program adds to the file on its window thread and sends from another:
// what waits goes when the server is there, and waits when it is not.
void TestServerStore::senderOnItsOwnThread()
{
    QTemporaryDir data;
    QTemporaryDir config;
    const QString ini = config.filePath(QStringLiteral("server.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[server]\nhost=%1\ndatabase=zno\nuser=%2\nconnect_timeout=2\n")
                   .arg(m_server.socketFolder(), TestPostgres::user())
                   .toUtf8());
    file.close();
    qputenv("PGPASSFILE", QFile::encodeName(m_server.passwordFile()));
    const QString storeFile = data.filePath(QStringLiteral("results.sqlite"));
    auto local = SqliteResultsStore::open(storeFile);
    QVERIFY(local);
    const Attempt first = sampleAttempt(QStringLiteral("s-1"), minute(1), 1);
    QVERIFY(local.value()->add(first));

    ResultsSender sender(data.path(), config.path(), std::chrono::hours(1));
    QSignalSpy tried(&sender, &ResultsSender::tried);
    QVERIFY(tried.wait(10000));
    QCOMPARE(tried.takeFirst().at(0).toString(), QString());
    QCOMPARE(onServer(), QStringList{attemptText(first)});
    QCOMPARE(local.value()->pending().value(), QStringList{});

    m_server.stop();
    const Attempt second = sampleAttempt(QStringLiteral("s-2"), minute(2), 1);
    QVERIFY(local.value()->add(second));
    sender.sendSoon();
    QVERIFY(tried.wait(10000));
    QVERIFY(!tried.takeFirst().at(0).toString().isEmpty());
    QCOMPARE(local.value()->pending().value(), QStringList{QStringLiteral("s-2")});

    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    sender.sendSoon();
    QVERIFY(tried.wait(10000));
    QCOMPARE(tried.takeFirst().at(0).toString(), QString());
    QCOMPARE(onServer(), attemptTexts({second, first}));
    qunsetenv("PGPASSFILE");
}

// The rights the README gives the students' user: it adds attempts and
// cannot read anyone's back.
void TestServerStore::labUserMayOnlyAdd()
{
    QCOMPARE(onServer(), QStringList{}); // the teacher's user makes the tables
    const QString connection = QStringLiteral("test-grants");
    {
        QSqlDatabase db = ownerDatabase(connection);
        QVERIFY(db.open());
        for (const char *statement :
             {"CREATE ROLE zno_lab LOGIN PASSWORD 'lab-пароль'", "GRANT SELECT ON store_schema TO zno_lab",
              "GRANT INSERT ON attempts, task_outcomes TO zno_lab", "GRANT SELECT (id) ON attempts TO zno_lab",
              "GRANT USAGE ON SEQUENCE attempts_seq_seq TO zno_lab"}) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(QString::fromUtf8(statement)), statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);

    QTemporaryDir home;
    ServerSettings settings = m_server.settings();
    settings.user = QStringLiteral("zno_lab");
    settings.passwordFile = home.filePath(QStringLiteral(".pgpass"));
    QFile passwords(settings.passwordFile);
    QVERIFY(passwords.open(QIODevice::WriteOnly));
    passwords.write(QStringLiteral("*:*:zno:zno_lab:lab-пароль\n").toUtf8());
    passwords.close();
    QVERIFY(passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    Machine machine(settings);
    const Attempt a = sampleAttempt(QStringLiteral("lab-1"), minute(3));
    QVERIFY(machine.store->add(a));
    QVERIFY(machine.store->add(a));
    QVERIFY2(machine.store->lastSend(), qPrintable(whyNot(machine.store->lastSend())));
    QCOMPARE(machine.pending(), QStringList{});
    QCOMPARE(onServer(), QStringList{attemptText(a)});
    ServerResultsStore nosy(settings);
    QVERIFY(!nosy.attempts());
}

QTEST_GUILESS_MAIN(TestServerStore)
#include "tst_serverstore.moc"
