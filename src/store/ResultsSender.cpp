#include "store/ResultsSender.h"

#include "store/OpenResultsStore.h"

#include <QMetaObject>
#include <QTimer>

#include <memory>

namespace {

// The sending side, made and used on the sender's thread only.
class SendingWorker : public QObject {
public:
    SendingWorker(QString dataFolder, QString configFolder, std::chrono::milliseconds interval, ResultsSender *owner)
        : m_dataFolder(std::move(dataFolder)), m_configFolder(std::move(configFolder)), m_owner(owner)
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
            Result<std::unique_ptr<ResultsStore>> opened = openResultsStore(m_dataFolder, m_configFolder);
            if (!opened)
                return opened.failure().text();
            m_store = std::move(opened).value();
        }
        const Status sent = m_store->sendPending();
        return sent ? QString() : sent.failure().text();
    }

    QString m_dataFolder;
    QString m_configFolder;
    ResultsSender *m_owner;
    QTimer m_timer{this};
    std::unique_ptr<ResultsStore> m_store;
};

} // namespace

ResultsSender::ResultsSender(QString dataFolder, QString configFolder, std::chrono::milliseconds interval)
{
    auto *worker = new SendingWorker(std::move(dataFolder), std::move(configFolder), interval, this);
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
