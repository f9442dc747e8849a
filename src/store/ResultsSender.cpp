#include "store/ResultsSender.h"

#include "store/ServerResultsStore.h"
#include "store/ServerSettings.h"
#include "store/SqliteResultsStore.h"
#include "store/SyncingResultsStore.h"

#include <QMetaObject>
#include <QTimer>

#include <memory>

namespace {

// The sending side, made and used on the sender's thread only.
class SendingWorker : public QObject {
public:
    SendingWorker(QString storeFile, QString serverIni, std::chrono::milliseconds interval, ResultsSender *owner)
        : m_storeFile(std::move(storeFile)), m_serverIni(std::move(serverIni)), m_owner(owner)
    {
        m_timer.setInterval(interval);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { send(); });
    }

    void begin()
    {
        m_timer.start();
        send();
    }

    void send()
    {
        const QString failure = trySend();
        QMetaObject::invokeMethod(m_owner, [owner = m_owner, failure] { Q_EMIT owner->tried(failure); });
    }

    void end()
    {
        m_timer.stop();
        m_store.reset();
    }

private:
    QString trySend()
    {
        if (!m_store) {
            Result<std::unique_ptr<SqliteResultsStore>> local = SqliteResultsStore::open(m_storeFile);
            if (!local)
                return local.failure().text();
            Result<ServerSettings> settings = ServerSettings::read(m_serverIni);
            auto server = settings ? std::make_unique<ServerResultsStore>(std::move(settings).value())
                                   : std::make_unique<ServerResultsStore>(settings.failure());
            m_store = std::make_unique<SyncingResultsStore>(std::move(local).value(), std::move(server));
        }
        const Status sent = m_store->sendPending();
        return sent ? QString() : sent.failure().text();
    }

    QString m_storeFile;
    QString m_serverIni;
    ResultsSender *m_owner;
    QTimer m_timer{this};
    std::unique_ptr<SyncingResultsStore> m_store;
};

} // namespace

ResultsSender::ResultsSender(QString storeFile, QString serverIni, std::chrono::milliseconds interval)
{
    auto *worker = new SendingWorker(std::move(storeFile), std::move(serverIni), interval, this);
    worker->moveToThread(&m_thread);
    m_worker = worker;
    m_thread.setObjectName(QStringLiteral("results sender"));
    m_thread.start();
    QMetaObject::invokeMethod(worker, [worker] { worker->begin(); });
}

ResultsSender::~ResultsSender()
{
    auto *worker = static_cast<SendingWorker *>(m_worker);
    // The connections close on the thread that opened them.
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            worker->end();
            delete worker;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ResultsSender::sendSoon()
{
    auto *worker = static_cast<SendingWorker *>(m_worker);
    QMetaObject::invokeMethod(worker, [worker] { worker->send(); });
}
