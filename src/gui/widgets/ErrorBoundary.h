#pragma once

#include "core/content/Failure.h"

#include <functional>
#include <stdexcept>

class MessageService;
class QWidget;

// Thrown by a handler's step that failed; the boundary around the handler
// stops it there, and the steps done before stay done.
class HandlerStop : public std::runtime_error {
public:
    explicit HandlerStop(Failure failure) : std::runtime_error("handler stopped"), m_failure(std::move(failure)) {}
    const Failure &failure() const { return m_failure; }

private:
    Failure m_failure;
};

// The value of a step, or the stop of the handler that needed it.
template<typename T>
T must(Result<T> result)
{
    if (!result)
        throw HandlerStop(result.failure());
    return std::move(result).value();
}

inline void must(const Status &status)
{
    if (!status)
        throw HandlerStop(status.failure());
}

// Runs one handler; any failure ends up as one message box, never as an
// exception crossing the event loop. Returns false when the handler stopped.
bool runGuarded(MessageService &messages, QWidget *parent, const std::function<void()> &handler);
