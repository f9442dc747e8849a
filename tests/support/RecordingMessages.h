#pragma once

#include "gui/widgets/MessageService.h"

#include <QStringList>

#include <memory>

// Answers the program's boxes at once and keeps what they said, so that a
// test never blocks on a modal box.
class RecordingMessages final : public MessageService {
public:
    struct Log {
        QStringList informed; // "caption|text"
        QStringList errors;
        QStringList questions; // "caption|text|height"
        QList<bool> answers;   // next answers to questions; Yes when empty
    };

    explicit RecordingMessages(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    void inform(QWidget *, const QString &caption, const QString &text) override
    {
        m_log->informed.append(caption + u'|' + text);
    }
    void error(QWidget *, const QString &text) override { m_log->errors.append(text); }
    bool askYesNo(QWidget *, const QString &caption, const QString &text, int height) override
    {
        m_log->questions.append(caption + u'|' + text + u'|' + QString::number(height));
        return m_log->answers.isEmpty() ? true : m_log->answers.takeFirst();
    }

private:
    std::shared_ptr<Log> m_log;
};
