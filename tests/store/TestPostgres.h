#pragma once

#include "store/ServerSettings.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A PostgreSQL server of the test's own: a fresh cluster in a temporary
// folder, reached only through a Unix socket in that folder (no TCP), with
// a password. The server is the test's child and is told to die with it, so
// a test that crashes or is killed leaves no server behind; the destructor
// stops it on every other path. As root the server runs as nobody, which
// PostgreSQL insists on.
class TestPostgres {
public:
    TestPostgres();
    ~TestPostgres();
    TestPostgres(const TestPostgres &) = delete;
    TestPostgres &operator=(const TestPostgres &) = delete;

    // Makes the cluster and its database "zno"; false with the reason in error().
    bool setUp();
    bool start();
    // A fast shutdown: the server ends its sessions and stops.
    void stop();
    // As a server that loses its power: no goodbye to anyone.
    void crash();
    bool running() const;

    // Settings that reach this server with the right password file.
    ServerSettings settings() const;
    QString passwordFile() const;
    QString socketFolder() const { return m_folder.path(); }
    static QString user() { return QStringLiteral("zno"); }
    static QString password() { return QStringLiteral("секрет-пароль"); }
    QString error() const { return m_error; }

private:
    bool run(const QString &program, const QStringList &arguments);
    QStringList asServerUser(const QString &program, const QStringList &arguments) const;
    void end(int signal);

    QTemporaryDir m_folder;
    QTemporaryDir m_passwords;
    std::unique_ptr<QProcess> m_server;
    QString m_error;
};
