#include "store/ServerResultsStore.h"

#include "store/AttemptTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {

QList<AttemptTables::Step> layoutSteps()
{
    return {{1, AttemptTables::firstLayout(AttemptTables::Dialect::Postgres)}};
}

// A value in the client's connection string: quoted, so that spaces and
// quotes in a path stay part of it.
QString quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

QString serverName(const ServerSettings &settings)
{
    return QStringLiteral("%1:%2/%3").arg(settings.host).arg(settings.port).arg(settings.database);
}

} // namespace

int ServerResultsStore::layoutVersion()
{
    return layoutSteps().last().version;
}

ServerResultsStore::ServerResultsStore(ServerSettings settings)
    : m_settings(std::move(settings)), m_connectionName(AttemptTables::uniqueConnectionName(QStringLiteral("server")))
{
}

ServerResultsStore::ServerResultsStore(Failure settingsFailure) : m_settingsFailure(std::move(settingsFailure)) {}

ServerResultsStore::~ServerResultsStore()
{
    disconnect();
}

void ServerResultsStore::disconnect() const
{
    m_tables.reset();
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

Status ServerResultsStore::connect() const
{
    if (m_settingsFailure)
        return *m_settingsFailure;
    const ServerSettings &settings = *m_settings;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return Failure{{}, QStringLiteral("немає драйвера PostgreSQL для Qt (пакет libqt6sql6-psql)")};

    // The client itself would only warn on its error output and go on
    // without the password; a teacher must learn of it, and the password is
    // better kept from the other users of the machine.
    const QFileInfo passwords(settings.passwordFile);
    if (passwords.exists()) {
        const QString shown = QDir::toNativeSeparators(settings.passwordFile);
        if (!passwords.isFile())
            return Failure{shown, QStringLiteral("це не файл паролів")};
        constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::WriteOther | QFile::ExeOther;
        if (passwords.permissions() & others)
            return Failure{shown, QStringLiteral("файл паролів можуть читати інші користувачі, тож його не "
                                                 "використано; дозвольте його лише власникові: chmod 600 %1")
                                      .arg(shown)};
    }

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_db.setHostName(settings.host);
    m_db.setPort(settings.port);
    m_db.setDatabaseName(settings.database);
    m_db.setUserName(settings.user);
    // Keepalives end a connection to a server that vanished from the network
    // within seconds, rather than leaving the program waiting on it.
    QStringList options{QStringLiteral("connect_timeout=%1").arg(settings.connectTimeout),
                        QStringLiteral("passfile=%1").arg(quoted(settings.passwordFile)),
                        QStringLiteral("application_name=zno-trainer"),
                        QStringLiteral("keepalives=1"),
                        QStringLiteral("keepalives_idle=5"),
                        QStringLiteral("keepalives_interval=2"),
                        QStringLiteral("keepalives_count=3"),
                        QStringLiteral("tcp_user_timeout=10000")};
    if (!settings.sslMode.isEmpty())
        options.append(QStringLiteral("sslmode=%1").arg(quoted(settings.sslMode)));
    m_db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!m_db.open()) {
        const QString why = m_db.lastError().text().trimmed();
        disconnect();
        return Failure{
            {},
            QStringLiteral("Не вдалося з’єднатися з сервером результатів «%1» (%2)").arg(serverName(settings), why)};
    }
    m_tables = std::make_unique<AttemptTables>(m_db, AttemptTables::Dialect::Postgres, serverName(settings));
    if (Status migrated = m_tables->migrate(layoutSteps()); !migrated) {
        disconnect();
        return migrated;
    }
    return {};
}

Status ServerResultsStore::withConnection(const std::function<Status()> &work) const
{
    const bool fresh = !m_tables;
    if (fresh) {
        if (Status connected = connect(); !connected)
            return connected;
    }
    Status done = work();
    if (done || fresh)
        return done;
    disconnect();
    if (Status connected = connect(); !connected)
        return connected;
    return work();
}

Status ServerResultsStore::add(const Attempt &attempt)
{
    return withConnection([&]() -> Status {
        Result<bool> inserted = m_tables->insert(attempt);
        if (!inserted)
            return inserted.failure();
        return {};
    });
}

Result<QList<Attempt>> ServerResultsStore::attempts(std::optional<int> section) const
{
    QList<Attempt> found;
    Status status = withConnection([&]() -> Status {
        Result<QList<Attempt>> read = m_tables->read(section);
        if (!read)
            return read.failure();
        found = std::move(read).value();
        return {};
    });
    if (!status)
        return status.failure();
    return found;
}
