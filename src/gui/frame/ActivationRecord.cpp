#include "gui/frame/ActivationRecord.h"

#include "gui/frame/WindowBase.h"

#include <QApplication>
#include <QTimer>

namespace {
// Window managers answer the program's own shows and hides with activation
// events of their own for a while; those are not the student's doing.
constexpr int SettleQuietMs = 700;
constexpr int SystemActivationCheckMs = 250;
} // namespace

void ActivationRecord::track(WindowBase *form)
{
    m_stack.prepend(form);
}

void ActivationRecord::raise(WindowBase *form)
{
    m_stack.removeAll(form);
    m_stack.append(form);
}

void ActivationRecord::noteShown(WindowBase *form)
{
    raise(form);
    scheduleSettle();
}

void ActivationRecord::noteHidden(WindowBase *)
{
    scheduleSettle();
}

void ActivationRecord::noteSystemActivation(WindowBase *form)
{
    if (form == m_active || (m_sinceProgramChange.isValid() && m_sinceProgramChange.elapsed() < SettleQuietMs))
        return;
    QPointer<WindowBase> candidate(form);
    QTimer::singleShot(SystemActivationCheckMs, this, [this, candidate] {
        if (!candidate || candidate == m_active || !candidate->isVisible() || QApplication::activeWindow() != candidate)
            return;
        if (m_sinceProgramChange.isValid() && m_sinceProgramChange.elapsed() < SettleQuietMs)
            return;
        raise(candidate);
        scheduleSettle();
    });
}

void ActivationRecord::scheduleSettle()
{
    m_sinceProgramChange.start();
    if (m_settlePending)
        return;
    m_settlePending = true;
    QTimer::singleShot(0, this, [this] { settle(); });
}

WindowBase *ActivationRecord::topmostShown() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (*it && (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

void ActivationRecord::settle()
{
    m_settlePending = false;
    WindowBase *top = topmostShown();
    if (top == m_active)
        return;
    m_active = top;
    if (top)
        top->runActivate();
}
