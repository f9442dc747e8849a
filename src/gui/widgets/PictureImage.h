#pragma once

#include <QLabel>

#include <functional>

// A picture that sizes itself to what it shows and may act as a button:
// hand cursor, hint, click on the left button's release, press and release of
// any button for handlers that want them. A button also takes the keyboard
// focus by Tab, shows it with a frame and is pressed by Enter or Space; a
// check box (an answer box) is answered by the window's keys instead and only
// tells assistive technology whether it is marked.
class PictureImage : public QLabel {
    Q_OBJECT
public:
    enum class Role { Picture, Button, CheckBox };

    explicit PictureImage(QWidget *parent = nullptr);

    void setPicture(const QPixmap &pixmap);
    // A picture drawn at each exposure instead of held: for the window-sized
    // backgrounds, whose pixels would otherwise stay in memory all the run.
    void setPainting(QSize size, std::function<void(QPainter &)> paint);
    void setClickable(bool clickable);
    void setRole(Role role);
    Role role() const { return m_role; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    // The file the picture came from, as the content names it; tests read it.
    void setSource(const QString &source) { m_source = source; }
    const QString &source() const { return m_source; }

    // A press and release of the left button in one: what a key or an
    // assistive technology does, through the same signals as the mouse.
    void activate();

Q_SIGNALS:
    void clicked();
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static bool isPressKey(const QKeyEvent *event);

    QString m_source;
    std::function<void(QPainter &)> m_paint;
    Role m_role = Role::Picture;
    bool m_checked = false;
    // The release of a key counts only after its press came here: Enter that
    // registers in a name field and moves the focus must not press the
    // button the focus lands on when the key comes up.
    bool m_keyDown = false;
};
