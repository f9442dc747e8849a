#pragma once

#include "store/ResultsStore.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

class AttemptTables;

// The student's own results, in one SQLite file in his data folder. Every
// attempt it keeps also waits in its outbox until a school's server has it
// (see SyncingResultsStore); with no server the outbox only grows, and the
// attempts of a machine are sent when a school sets up its server later.
class SqliteResultsStore : public ResultsStore {
public:
    // Opens the file, making it and its folder when missing, and carries an
    // older layout forward. A failure names the file and says why in
    // Ukrainian; nothing is then written.
    static Result<std::unique_ptr<SqliteResultsStore>> open(const QString &filePath);
    ~SqliteResultsStore() override;

    Status add(const Attempt &attempt) override;
    Result<QList<Attempt>> attempts(std::optional<int> section = std::nullopt) const override;

    // The ids of the attempts no server has confirmed yet, oldest first.
    Result<QStringList> pending() const;
    Result<std::optional<Attempt>> attempt(const QString &id) const;
    Status markSent(const QString &id);

    QString filePath() const { return m_filePath; }

    // The newest layout of the file: attempts, their outcomes, the outbox.
    static int layoutVersion();

private:
    SqliteResultsStore(QString filePath, QString connectionName);

    QString m_filePath;
    QString m_connectionName;
    QSqlDatabase m_db;
    std::unique_ptr<AttemptTables> m_tables;
};
