#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class FormBase;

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
    void track(FormBase *form);

    FormBase *active() const { return m_active; }

    void noteShown(FormBase *form);
    void noteHidden(FormBase *form);
    // The student brought one of the windows to the front (a desktop with a
    // window manager).
    void noteSystemActivation(FormBase *form);

private:
    void raise(FormBase *form);
    void scheduleSettle();
    void settle();
    FormBase *topmostShown() const;

    QList<QPointer<FormBase>> m_stack; // bottom … top
    QPointer<FormBase> m_active;
    bool m_settlePending = false;
    QElapsedTimer m_sinceProgramChange;
};
