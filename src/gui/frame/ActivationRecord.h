#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class WindowBase;

// Which of the program's windows is the active one. Window-system activation
// events cannot tell this: a message box, a print dialog or another program
// taking the focus and giving it back must not count, and with no window
// manager they do not come at all. So the record follows the program's own
// shows and hides: the window shown last is on top, hiding the active one
// makes the topmost remaining shown window active, and each change runs that
// window's activation handler once, after the handler that caused it has
// returned — never in the middle of it.
class ActivationRecord : public QObject {
    Q_OBJECT
public:
    void track(WindowBase *form);

    WindowBase *active() const { return m_active; }

    void noteShown(WindowBase *form);
    void noteHidden(WindowBase *form);
    // The student brought one of the windows to the front (a desktop with a
    // window manager).
    void noteSystemActivation(WindowBase *form);

private:
    void raise(WindowBase *form);
    void scheduleSettle();
    void settle();
    WindowBase *topmostShown() const;

    QList<QPointer<WindowBase>> m_stack; // bottom … top
    QPointer<WindowBase> m_active;
    bool m_settlePending = false;
    QElapsedTimer m_sinceProgramChange;
};
