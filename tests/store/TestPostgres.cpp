#include "TestPostgres.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int port = 5432;

// Debian keeps each major version's programs apart; the newest installed.
QString findBinaries()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin/"));
        if (QFile::exists(bin + QStringLiteral("initdb")))
            return bin;
    }
    return QStringLiteral("/usr/lib/postgresql/15/bin/");
}

const QString binaries = findBinaries();

} // namespace

TestPostgres::TestPostgres()
    : m_folder(QStringLiteral("/tmp/zno-pg-XXXXXX")) // short: a socket's path has a small limit
{
}

TestPostgres::~TestPostgres()
{
    end(SIGQUIT);
}

QStringList TestPostgres::asServerUser(const QString &program, const QStringList &arguments) const
{
    // The kernel ends the server when the test ends, however it ends.
    QStringList command{QStringLiteral("--pdeathsig"), QStringLiteral("KILL")};
    if (geteuid() == 0)
        command += {QStringLiteral("--reuid"), QStringLiteral("nobody"), QStringLiteral("--regid"),
                    QStringLiteral("nogroup"), QStringLiteral("--clear-groups")};
    command += QStringList{binaries + program} + arguments;
    return command;
}

bool TestPostgres::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("setpriv"), asServerUser(program, arguments));
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()) + process.errorString();
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

bool TestPostgres::setUp()
{
    if (!m_folder.isValid() || !m_passwords.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString pwfile = m_folder.filePath(QStringLiteral("pwfile"));
    {
        QFile file(pwfile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(password().toUtf8() + '\n');
    }
    if (geteuid() == 0) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || chown(QFile::encodeName(m_folder.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0
            || chown(QFile::encodeName(pwfile).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_error = QStringLiteral("cannot hand the folder to nobody");
            return false;
        }
    }
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), m_folder.filePath(QStringLiteral("data")), QStringLiteral("-U"), user(),
              QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("--pwfile"), pwfile,
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
              QStringLiteral("--no-sync")}))
        return false;
    QFile::remove(pwfile);

    QFile passwords(passwordFile());
    if (!passwords.open(QIODevice::WriteOnly))
        return false;
    passwords.write(QStringLiteral("*:*:*:%1:%2\n").arg(user(), password()).toUtf8());
    passwords.close();
    passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    if (!start())
        return false;
    const QString connection = QStringLiteral("test-postgres-setup");
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(socketFolder());
        db.setPort(port);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(user());
        db.setPassword(password());
        if (db.open()) {
            QSqlQuery query(db);
            made = query.exec(QStringLiteral("CREATE DATABASE zno"));
            m_error = query.lastError().text();
        } else {
            m_error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return made;
}

bool TestPostgres::start()
{
    m_server = std::make_unique<QProcess>();
    m_server->setStandardOutputFile(m_passwords.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server->setStandardErrorFile(m_passwords.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server->start(QStringLiteral("setpriv"),
                    asServerUser(QStringLiteral("postgres"),
                                 {QStringLiteral("-D"), m_folder.filePath(QStringLiteral("data")), QStringLiteral("-k"),
                                  socketFolder(), QStringLiteral("-p"), QString::number(port), QStringLiteral("-c"),
                                  QStringLiteral("listen_addresses="), QStringLiteral("-c"),
                                  QStringLiteral("fsync=off")}));
    if (!m_server->waitForStarted()) {
        m_error = m_server->errorString();
        return false;
    }
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (m_server->state() != QProcess::Running) {
            QFile log(m_passwords.filePath(QStringLiteral("server.log")));
            m_error = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QStringLiteral("ended");
            return false;
        }
        QProcess ready;
        ready.start(binaries + QStringLiteral("pg_isready"),
                    {QStringLiteral("-q"), QStringLiteral("-h"), socketFolder(), QStringLiteral("-p"),
                     QString::number(port)});
        if (ready.waitForFinished() && ready.exitStatus() == QProcess::NormalExit && ready.exitCode() == 0)
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the server did not get ready");
    return false;
}

void TestPostgres::end(int signal)
{
    if (!m_server)
        return;
    if (m_server->state() != QProcess::NotRunning) {
        ::kill(pid_t(m_server->processId()), signal);
        if (!m_server->waitForFinished(30000)) {
            m_server->kill();
            m_server->waitForFinished();
        }
    }
    m_server.reset();
}

void TestPostgres::stop()
{
    end(SIGINT);
}

void TestPostgres::crash()
{
    end(SIGQUIT);
}

bool TestPostgres::running() const
{
    return m_server && m_server->state() == QProcess::Running;
}

QString TestPostgres::passwordFile() const
{
    return m_passwords.filePath(QStringLiteral("pgpass"));
}

ServerSettings TestPostgres::settings() const
{
    ServerSettings settings;
    settings.host = socketFolder();
    settings.port = port;
    settings.database = QStringLiteral("zno");
    settings.user = user();
    settings.passwordFile = passwordFile();
    return settings;
}
