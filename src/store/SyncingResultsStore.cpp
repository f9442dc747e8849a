#include "store/SyncingResultsStore.h"

SyncingResultsStore::SyncingResultsStore(std::unique_ptr<SqliteResultsStore> local,
                                         std::unique_ptr<ResultsStore> server)
    : m_local(std::move(local)), m_server(std::move(server))
{
}

Status SyncingResultsStore::add(const Attempt &attempt)
{
    if (Status kept = m_local->add(attempt); !kept)
        return kept;
    // The attempt is safe in the file: a server away now is not the
    // student's failure, only a send for later.
    (void)sendPending();
    return {};
}

Result<QList<Attempt>> SyncingResultsStore::attempts(std::optional<int> section) const
{
    return m_local->attempts(section);
}

Status SyncingResultsStore::sendPending()
{
    m_lastSend = [this]() -> Status {
        Result<QStringList> ids = m_local->pending();
        if (!ids)
            return ids.failure();
        for (const QString &id : *ids) {
            Result<std::optional<Attempt>> attempt = m_local->attempt(id);
            if (!attempt)
                return attempt.failure();
            if (!*attempt) { // gone from the file: nothing left to send
                if (Status cleared = m_local->markSent(id); !cleared)
                    return cleared;
                continue;
            }
            if (Status sent = m_server->add(**attempt); !sent)
                return sent;
            if (Status cleared = m_local->markSent(id); !cleared)
                return cleared;
        }
        return {};
    }();
    return m_lastSend;
}
