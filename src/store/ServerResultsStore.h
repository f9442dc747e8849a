#pragma once

#include "store/ResultsStore.h"
#include "store/ServerSettings.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>

class AttemptTables;

// A school's PostgreSQL server: the attempts of every student of the school,
// which is what a teacher's view reads. It signs in when first needed and
// again after the server was away, making its tables when they are missing.
class ServerResultsStore : public ResultsStore {
public:
    explicit ServerResultsStore(ServerSettings settings);
    // A store whose settings could not be read: it reports that on every use.
    explicit ServerResultsStore(Failure settingsFailure);
    ~ServerResultsStore() override;

    Status add(const Attempt &attempt) override;
    Result<QList<Attempt>> attempts(std::optional<int> section = std::nullopt) const override;

    static int layoutVersion();

private:
    Status connect() const;
    void disconnect() const;
    // Runs the work once on the open connection and, when that fails (the
    // server was restarted and dropped it), once more on a new one.
    Status withConnection(const std::function<Status()> &work) const;

    std::optional<ServerSettings> m_settings;
    std::optional<Failure> m_settingsFailure;
    QString m_connectionName;
    mutable QSqlDatabase m_db;
    mutable std::unique_ptr<AttemptTables> m_tables;
};
