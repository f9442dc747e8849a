#pragma once

#include "core/content/Failure.h"
#include "store/Attempt.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

// The attempts and their task outcomes as tables, the same on a student's
// SQLite file and on a school's PostgreSQL server: one set of statements, so
// that what one keeps the other reads alike. Only the creation of the tables
// and the way a writer takes the file or the server for itself differ.
class AttemptTables {
public:
    enum class Dialect { Sqlite, Postgres };

    // One step of the layout: the statements that bring a store of the
    // version before it to `version`.
    struct Step {
        int version;
        QStringList statements;
    };

    // `where` names the store in failures: the file, or the server.
    AttemptTables(const QSqlDatabase &db, Dialect dialect, QString where);

    // Brings the tables to the newest layout of `steps`, each step in turn,
    // inside one transaction: a store left by an older program is carried
    // forward, a store of a newer one refused untouched.
    Status migrate(const QList<Step> &steps) const;

    // Keeps the attempt unless one with its id is kept already. The extra
    // statement (with the placeholder :id) runs in the same transaction when
    // the attempt is new.
    Result<bool> insert(const Attempt &attempt, const QString &alsoForNew = {}) const;
    Result<QList<Attempt>> read(std::optional<int> section) const;
    Result<std::optional<Attempt>> readOne(const QString &id) const;

    // The statements that make the attempts' and outcomes' tables of the
    // first layout, which both stores share.
    static QStringList firstLayout(Dialect dialect);

    // A connection name no other store in the process uses.
    static QString uniqueConnectionName(const QString &kind);

    // A failure naming where the store is and what the driver said.
    Failure failure(const QString &what, const QString &driverText) const;

private:
    Status begin() const;
    void rollBackIfOpen() const;
    Status exec(const QString &statement) const;
    Result<QList<Attempt>> readWhere(const QString &condition, const QVariantMap &values) const;

    QSqlDatabase m_db;
    Dialect m_dialect;
    QString m_where;
};
