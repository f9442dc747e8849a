#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <chrono>

// Sends the attempts waiting in the student's file to the school's server on
// a thread of its own: a server far away or down may keep a connection
// waiting for seconds, and no window may wait with it. The thread opens its
// own connections to the file and to the server (a connection belongs to the
// thread that opens it); the file is shared with the program's own store,
// which only adds, as SQLite allows.
class ResultsSender : public QObject {
    Q_OBJECT
public:
    // The store of openResultsStore(dataFolder, configFolder), opened on the
    // sender's thread. Tries at once, then whenever asked and every interval.
    ResultsSender(QString dataFolder, QString configFolder, std::chrono::milliseconds interval);
    ~ResultsSender() override;

    // A new attempt is in the file: send it (and what waits before it) now.
    void sendSoon();

Q_SIGNALS:
    // After each try: empty when everything waiting reached the server.
    void tried(const QString &failure);

private:
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
};
