#include "gui/frame/WindowBase.h"

#include "gui/frame/ActivationRecord.h"
#include "gui/frame/ScaledFrame.h"
#include "gui/widgets/ErrorBoundary.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
bool s_groupStateChange = false;
qreal s_frameScale = 1;
} // namespace

void WindowBase::setFrameScale(qreal factor)
{
    s_frameScale = factor > 0 && factor < 1 ? factor : 1;
}

WindowBase::WindowBase(WindowServices &services, Frame frame, QWidget *parent)
    : QWidget(parent, Qt::Window), m_services(services), m_frame(frame), m_fullScreen(frame != Frame::Ordinary)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (m_fullScreen) {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowCloseButtonHint;
        if (frame == Frame::FullScreenWithMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        setWindowFlags(flags);
        setFixedSize(ClientWidth, ClientHeight);
        if (s_frameScale < 1) {
            setAttribute(Qt::WA_DontShowOnScreen);
            m_scaled = std::make_unique<ScaledFrame>(*this, s_frameScale, flags);
        }
    }
    services.activation.track(this);
}

WindowBase::~WindowBase() = default;

bool WindowBase::guarded(const std::function<void()> &handler)
{
    return runGuarded(m_services.messages, this, handler);
}

void WindowBase::runActivate()
{
    guarded([this] { onActivated(); });
}

QPoint WindowBase::centredPosition() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0};
    const QRect area = screen->availableGeometry();
    const QWidget &shown = m_scaled ? static_cast<const QWidget &>(*m_scaled) : *this;
    const QSize outer = shown.frameGeometry().size().isValid() && shown.isVisible() ? shown.frameGeometry().size()
                                                                                    : shown.size();
    // A window bigger than the free area keeps its caption, and with it the
    // close box, on the screen: nobody can drag it there.
    return area.topLeft()
           + QPoint(std::max(0, (area.width() - outer.width()) / 2), std::max(0, (area.height() - outer.height()) / 2));
}

void WindowBase::centre()
{
    const QPoint place = centredPosition();
    // The real window goes where its reduced picture is, so that message
    // boxes open over it.
    move(place);
    if (m_scaled)
        m_scaled->move(place);
}

void WindowBase::movedFromOutside()
{
    // Nothing in X11 forbids moving a window: put it back where it belongs.
    const QWidget &shown = m_scaled ? static_cast<const QWidget &>(*m_scaled) : *this;
    if (m_fullScreen && shown.pos() != centredPosition())
        QTimer::singleShot(0, this, [this] { centre(); });
}

void WindowBase::useCloseBox()
{
    hide();
    // Behind the boundary like every handler: a close action that fails is
    // a message, never an exception out of the event loop.
    guarded([this] { closeAction(); });
}

void WindowBase::showEvent(QShowEvent *event)
{
    // A window without caption text would otherwise show the program's name.
    if (windowTitle().isEmpty())
        setWindowTitle(QStringLiteral(" "));
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_services.activation.noteShown(this);
    // The window just shown takes the keyboard, also on a desktop without a
    // window manager to hand it over. (The offscreen platform of the tests
    // has no stacking to change.)
    QWidget &shown = m_scaled ? static_cast<QWidget &>(*m_scaled) : *this;
    if (m_scaled) {
        m_scaled->setWindowTitle(windowTitle());
        m_scaled->show();
    }
    if (QGuiApplication::platformName() != u"offscreen") {
        shown.raise();
        shown.activateWindow();
    }
    guarded([this] { onShown(); });
}

void WindowBase::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_scaled && !event->spontaneous())
        m_scaled->hide();
    if (!event->spontaneous())
        m_services.activation.noteHidden(this);
}

void WindowBase::closeEvent(QCloseEvent *event)
{
    // The close box, Alt+F4 or the window menu: the window hides itself and
    // runs its own action; programmatic closing hides without it.
    event->ignore();
    if (event->spontaneous())
        useCloseBox();
    else
        hide();
}

void WindowBase::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (event->spontaneous() && !m_scaled)
        movedFromOutside();
}

void WindowBase::minimiseOrRestoreOthers(bool minimise)
{
    s_groupStateChange = true;
    for (WindowBase *form : m_services.allWindows()) {
        if (form == this || !form->isVisible())
            continue;
        // A reduced window is minimised as its frame: the real one, never on
        // the screen, would be put there by a restore.
        QWidget &shown = form->m_scaled ? static_cast<QWidget &>(*form->m_scaled) : *form;
        if (minimise && !shown.isMinimized())
            shown.showMinimized();
        else if (!minimise && shown.isMinimized())
            shown.showNormal();
    }
    s_groupStateChange = false;
}

void WindowBase::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (m_scaled && event->type() == QEvent::WindowTitleChange)
        m_scaled->setWindowTitle(windowTitle());
    if (event->type() != QEvent::WindowStateChange || s_groupStateChange || !m_fullScreen)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    shownStateChanged(change->oldState() & Qt::WindowMinimized, isMinimized());
}

void WindowBase::shownStateChanged(bool wasMinimised, bool minimised)
{
    if (s_groupStateChange || !m_fullScreen)
        return;
    if (minimised && !wasMinimised)
        minimiseOrRestoreOthers(true);
    else if (!minimised && wasMinimised)
        minimiseOrRestoreOthers(false);
}

void WindowBase::keyPressEvent(QKeyEvent *event)
{
    if (m_closedByEscape && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        useCloseBox();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool WindowBase::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_services.activation.noteSystemActivation(this);
    // A control asked to be drawn again: so is the reduced picture.
    if (m_scaled && event->type() == QEvent::UpdateRequest)
        m_scaled->update();
    return QWidget::event(event);
}
