#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class ActivationRecord;
class ContentFiles;
class MessageService;
class PictureCache;
class ScaledFrame;

// What every window of the program needs from the program.
struct WindowServices {
    MessageService &messages;
    ActivationRecord &activation;
    std::function<QList<class WindowBase *>()> allWindows;
    PictureCache &pictures;
    const ContentFiles &content;
};

// The base of the nine windows. The full-screen ones have a fixed client
// area of 1018 × 743 that the student cannot move, minimise together with
// the rest of the program, and run their own close action after the default
// close when their close box is used. The others are ordinary windows.
class WindowBase : public QWidget {
    Q_OBJECT
public:
    enum class Frame { FullScreen, FullScreenWithMinimize, Ordinary };

    WindowBase(WindowServices &services, Frame frame, QWidget *parent);
    ~WindowBase() override;

    // On a screen too small for the full-screen windows, where Qt cannot
    // shrink them, their frames show them reduced by this factor (at most
    // 1). Set once, before the first window is made.
    static void setFrameScale(qreal factor);

    static constexpr int ClientWidth = 1018;
    static constexpr int ClientHeight = 743;

    // The window became the program's active window.
    virtual void onActivated() {}
    // The window went from hidden to shown.
    virtual void onShown() {}
    // A window that carries today's date shows it.
    virtual void showDate(const QString &today) { Q_UNUSED(today) }

    // What the close box does: the default close, then the window's own action.
    void useCloseBox();
    // Runs a handler behind the error boundary; false when it stopped.
    bool guarded(const std::function<void()> &handler);

    void runActivate();
    void centre();
    // The window, or the frame that shows it reduced, was moved from outside.
    void movedFromOutside();
    // The window, or the frame that shows it reduced, was minimised or restored.
    void shownStateChanged(bool wasMinimised, bool minimised);

protected:
    virtual void closeAction() {}
    // A side window: Escape does what its close box does.
    void setClosedByEscape(bool closed) { m_closedByEscape = closed; }
    void keyPressEvent(QKeyEvent *event) override;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

    WindowServices &m_services;

private:
    QPoint centredPosition() const;
    void minimiseOrRestoreOthers(bool minimise);

    Frame m_frame;
    bool m_fullScreen;
    bool m_closedByEscape = false;
    std::unique_ptr<ScaledFrame> m_scaled;
};
