#include "gui/widgets/ErrorBoundary.h"

#include "gui/widgets/MessageService.h"

#include <QTimer>

#include <exception>

namespace {

// One cause often stops two handlers in a row: a close box whose action
// cannot write the record, then the main window's activation that cannot
// either. The student is told once; the same text again before the event
// loop has gone round is not shown.
QString s_lastShown;

void showOnce(MessageService &messages, QWidget *parent, const QString &text)
{
    if (text == s_lastShown)
        return;
    s_lastShown = text;
    QTimer::singleShot(0, [] { s_lastShown.clear(); });
    messages.error(parent, text);
}

} // namespace

bool runGuarded(MessageService &messages, QWidget *parent, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const HandlerStop &stop) {
        showOnce(messages, parent, stop.failure().text());
    } catch (const std::exception &e) {
        showOnce(messages, parent,
                 QStringLiteral("Внутрішня помилка програми: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        showOnce(messages, parent, QStringLiteral("Внутрішня помилка програми."));
    }
    return false;
}
