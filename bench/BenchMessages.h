#pragma once

#include "gui/widgets/MessageService.h"

// A benchmark that met a message box has measured the wrong thing: it stops
// there and says what the box said.
class FatalMessages final : public MessageService {
public:
    void inform(QWidget *, const QString &, const QString &text) override { qFatal("%s", qPrintable(text)); }
    void error(QWidget *, const QString &text) override { qFatal("%s", qPrintable(text)); }
    bool askYesNo(QWidget *, const QString &, const QString &text, int) override { qFatal("%s", qPrintable(text)); }
};
