#include "gui/frame/ScaledFrame.h"

#include "gui/frame/WindowBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWheelEvent>

#include <cmath>

ScaledFrame::ScaledFrame(WindowBase &window, qreal factor, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_window(window), m_factor(factor)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(int(std::lround(WindowBase::ClientWidth * factor)),
                 int(std::lround(WindowBase::ClientHeight * factor)));
    m_refresh.setInterval(250);
    connect(&m_refresh, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void ScaledFrame::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(m_factor, m_factor);
    const QRect asked = QRectF(QPointF(event->rect().topLeft()) / m_factor, QSizeF(event->rect().size()) / m_factor)
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1)
                            .intersected(m_window.rect());
    m_window.render(&p, asked.topLeft(), QRegion(asked), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    paintFilms(p);
}

// A film plays into a window of its own that the real window never shows:
// its pictures are taken from the player's sink and drawn here.
void ScaledFrame::paintFilms(QPainter &p)
{
    for (QVideoWidget *film : m_window.findChildren<QVideoWidget *>()) {
        if (film->window() != &m_window || !film->isVisible())
            continue;
        const QRect area(film->mapTo(&m_window, QPoint(0, 0)), film->size());
        connect(film->videoSink(), &QVideoSink::videoFrameChanged, this, qOverload<>(&QWidget::update),
                Qt::UniqueConnection);
        p.fillRect(area, Qt::black);
        const QImage picture = film->videoSink()->videoFrame().toImage();
        if (picture.isNull())
            continue;
        QRect shown(QPoint(0, 0), picture.size().scaled(area.size(), film->aspectRatioMode()));
        shown.moveCenter(area.center());
        p.drawImage(shown, picture);
    }
}

QWidget *ScaledFrame::under(QPointF inWindow) const
{
    QWidget *child = m_window.childAt(inWindow.toPoint());
    return child ? child : &m_window;
}

void ScaledFrame::hover(QWidget *now, QPointF inWindow)
{
    if (now == m_hovered)
        return;
    if (m_hovered) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_hovered, &leave);
    }
    m_hovered = now;
    if (now) {
        QEnterEvent enter(now->mapFrom(&m_window, inWindow), inWindow, m_window.mapToGlobal(inWindow));
        QCoreApplication::sendEvent(now, &enter);
        setCursor(now->cursor());
    }
}

void ScaledFrame::passMouse(QMouseEvent *event)
{
    const QPointF inWindow = toWindow(event->position());
    QWidget *target = m_pressed ? m_pressed.data() : under(inWindow);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        m_pressed = target;
        // A click gives the keyboard to the control under it, as on screen.
        for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
    }
    if (!m_pressed)
        hover(target, inWindow);
    QMouseEvent passed(event->type(), target->mapFrom(&m_window, inWindow), inWindow, m_window.mapToGlobal(inWindow),
                       event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(target, &passed);
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton) {
        m_pressed = nullptr;
        hover(under(inWindow), inWindow);
    }
    update();
}

void ScaledFrame::passWheel(QWheelEvent *event)
{
    const QPointF inWindow = toWindow(event->position());
    // Qt passes a wheel event it did not get from the screen to no parent:
    // up to the scroll area that wants it, this does.
    for (QWidget *target = under(inWindow); target; target = target == &m_window ? nullptr : target->parentWidget()) {
        QWheelEvent passed(target->mapFrom(&m_window, inWindow), m_window.mapToGlobal(inWindow), event->pixelDelta(),
                           event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                           event->inverted());
        QCoreApplication::sendEvent(target, &passed);
        if (passed.isAccepted())
            break;
    }
    update();
}

bool ScaledFrame::event(QEvent *event)
{
    // While a message box or dialog of the program waits, the window it
    // belongs to takes nothing from the student.
    const bool blocked = QApplication::activeModalWidget() != nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (!blocked)
            passMouse(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::Wheel:
        if (!blocked)
            passWheel(static_cast<QWheelEvent *>(event));
        return true;
    case QEvent::Leave: hover(nullptr, {}); return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        if (blocked)
            return true;
        QWidget *focus = m_window.focusWidget();
        auto *key = static_cast<QKeyEvent *>(event);
        QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                         ushort(key->count()));
        QCoreApplication::sendEvent(focus ? focus : &m_window, &passed);
        event->setAccepted(passed.isAccepted());
        update();
        return true;
    }
    case QEvent::WindowActivate:
        // The student brought this window forward: the real one is the
        // program's active window, and its controls take the keyboard.
        QApplication::setActiveWindow(&m_window);
        update();
        break;
    case QEvent::Show: m_refresh.start(); break;
    case QEvent::Hide: m_refresh.stop(); break;
    default: break;
    }
    return QWidget::event(event);
}

void ScaledFrame::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (event->spontaneous())
        m_window.useCloseBox();
}

void ScaledFrame::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (event->spontaneous())
        m_window.movedFromOutside();
}

void ScaledFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Minimised or restored: the program's other windows follow.
    if (event->type() == QEvent::WindowStateChange)
        m_window.shownStateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized,
                                   isMinimized());
}
