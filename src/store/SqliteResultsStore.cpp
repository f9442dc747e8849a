#include "store/SqliteResultsStore.h"

#include "store/AttemptTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Each step brings a file of the version before it to its own; a file made
// by an older program goes through every step it lacks, in order.
QList<AttemptTables::Step> layoutSteps()
{
    QStringList first = AttemptTables::firstLayout(AttemptTables::Dialect::Sqlite);
    first.append(QStringLiteral("CREATE TABLE outbox (attempt_id TEXT PRIMARY KEY REFERENCES attempts (id))"));
    return {{1, first}};
}

} // namespace

int SqliteResultsStore::layoutVersion()
{
    return layoutSteps().last().version;
}

SqliteResultsStore::SqliteResultsStore(QString filePath, QString connectionName)
    : m_filePath(std::move(filePath)), m_connectionName(std::move(connectionName))
{
}

SqliteResultsStore::~SqliteResultsStore()
{
    m_tables.reset();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

Result<std::unique_ptr<SqliteResultsStore>> SqliteResultsStore::open(const QString &filePath)
{
    const QString shown = QDir::toNativeSeparators(filePath);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Failure{shown, QStringLiteral("немає драйвера SQLite для Qt (пакет libqt6sql6-sqlite)")};
    const QFileInfo info(filePath);
    if (info.isDir())
        return Failure{shown, QStringLiteral("на місці файлу результатів — тека")};
    if (!QDir().mkpath(info.absolutePath()))
        return Failure{shown, QStringLiteral("не вдалося створити теку для файлу результатів")};

    std::unique_ptr<SqliteResultsStore> store(
        new SqliteResultsStore(filePath, AttemptTables::uniqueConnectionName(QStringLiteral("sqlite"))));
    store->m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store->m_connectionName);
    store->m_db.setDatabaseName(filePath);
    // Another copy of the program writing at the same moment is waited for.
    store->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!store->m_db.open())
        return Failure{
            shown,
            QStringLiteral("не вдалося відкрити файл результатів (%1)").arg(store->m_db.lastError().text().trimmed())};
    store->m_tables = std::make_unique<AttemptTables>(store->m_db, AttemptTables::Dialect::Sqlite, QString(shown));
    if (Status migrated = store->m_tables->migrate(layoutSteps()); !migrated)
        return migrated.failure();
    return store;
}

Status SqliteResultsStore::add(const Attempt &attempt)
{
    Result<bool> inserted = m_tables->insert(attempt, QStringLiteral("INSERT INTO outbox (attempt_id) VALUES (:id)"));
    if (!inserted)
        return inserted.failure();
    return {};
}

Result<QList<Attempt>> SqliteResultsStore::attempts(std::optional<int> section) const
{
    return m_tables->read(section);
}

Result<QStringList> SqliteResultsStore::pending() const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT outbox.attempt_id FROM outbox JOIN attempts ON attempts.id = outbox.attempt_id ORDER BY attempts.seq")))
        return m_tables->failure(QStringLiteral("не вдалося прочитати чергу надсилання"), query.lastError().text());
    QStringList ids;
    while (query.next())
        ids.append(query.value(0).toString());
    return ids;
}

Result<std::optional<Attempt>> SqliteResultsStore::attempt(const QString &id) const
{
    return m_tables->readOne(id);
}

Status SqliteResultsStore::markSent(const QString &id)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM outbox WHERE attempt_id = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        return m_tables->failure(QStringLiteral("не вдалося записати, що результат надіслано"),
                                 query.lastError().text());
    return {};
}
