#pragma once

#include "store/ResultsStore.h"
#include "store/SqliteResultsStore.h"

#include <memory>

// The student's file first, then a school's server. An attempt is kept in
// the file before anything is sent, so a server that cannot be reached loses
// nothing: the attempt waits in the file's outbox and goes with the next
// attempt or the next sendPending(). It leaves the outbox only once the
// server has it; sent again after a send that died halfway, it is still kept
// once, as the server recognises its id.
class SyncingResultsStore : public ResultsStore {
public:
    SyncingResultsStore(std::unique_ptr<SqliteResultsStore> local, std::unique_ptr<ResultsStore> server);

    // Succeeds once the attempt is in the file; sending it is sendPending's.
    Status add(const Attempt &attempt) override;
    // This machine's attempts: the file's.
    Result<QList<Attempt>> attempts(std::optional<int> section = std::nullopt) const override;
    // Sends the waiting attempts, oldest first, and stops at the first the
    // server does not take; that one and the rest wait for the next time.
    Status sendPending() override;

    // What the last send said; the program may show it once.
    const Status &lastSend() const { return m_lastSend; }
    Result<QStringList> pending() const { return m_local->pending(); }

private:
    std::unique_ptr<SqliteResultsStore> m_local;
    std::unique_ptr<ResultsStore> m_server;
    Status m_lastSend;
};
