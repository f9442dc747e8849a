#pragma once

#include <QString>

class QWidget;

// Every modal box of the program goes through this one service, so that a
// test can answer a box instead of blocking on it, and read what it said.
class MessageService {
public:
    virtual ~MessageService() = default;

    // A plain box with an OK button.
    virtual void inform(QWidget *parent, const QString &caption, const QString &text) = 0;
    // A failure that stopped a handler.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // A warning with Yes (the default) and No (also the Escape key); true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &caption, const QString &text, int height) = 0;
};

class QtMessageService final : public MessageService {
public:
    void inform(QWidget *parent, const QString &caption, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &caption, const QString &text, int height) override;
};
