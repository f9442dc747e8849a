#include "gui/widgets/ErrorBoundary.h"

#include "gui/widgets/MessageService.h"

#include <exception>

bool runGuarded(MessageService &messages, QWidget *parent, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const HandlerStop &stop) {
        messages.error(parent, stop.failure().text());
    } catch (const std::exception &e) {
        messages.error(parent, QStringLiteral("Внутрішня помилка програми: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        messages.error(parent, QStringLiteral("Внутрішня помилка програми."));
    }
    return false;
}
