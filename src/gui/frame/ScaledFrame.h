#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPainter;
class WindowBase;

// What the student sees of a full-screen window on a screen too small for it
// where Qt cannot shrink it: a window of its own, with the frame, that shows
// the real window reduced and hands the mouse and the keyboard on to it. The
// real window is shown to the program (shown, hidden, active) but never on
// the screen, and keeps its own size and places.
class ScaledFrame : public QWidget {
    Q_OBJECT
public:
    ScaledFrame(WindowBase &window, qreal factor, Qt::WindowFlags flags);

    qreal factor() const { return m_factor; }
    WindowBase &shownWindow() const { return m_window; }
    // A place in the real window, from one in this frame.
    QPointF toWindow(QPointF place) const { return place / m_factor; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void passMouse(QMouseEvent *event);
    void passWheel(QWheelEvent *event);
    void hover(QWidget *under, QPointF inWindow);
    QWidget *under(QPointF inWindow) const;
    void paintFilms(QPainter &p);

    WindowBase &m_window;
    qreal m_factor;
    QPointer<QWidget> m_pressed;
    QPointer<QWidget> m_hovered;
    // The real window repaints nothing on the screen, so nothing tells this
    // frame of a change that came without the mouse or the keyboard (a
    // clock's tick): it looks again a few times a second.
    QTimer m_refresh;
};
