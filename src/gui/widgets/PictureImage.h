#pragma once

#include <QLabel>

#include <functional>

// A picture that sizes itself to what it shows and may act as a button:
// hand cursor, hint, click on the left button's release, press and release of
// any button for handlers that want them.
class PictureImage : public QLabel {
    Q_OBJECT
public:
    explicit PictureImage(QWidget *parent = nullptr);

    void setPicture(const QPixmap &pixmap);
    // A picture drawn at each exposure instead of held: for the window-sized
    // backgrounds, whose pixels would otherwise stay in memory all the run.
    void setPainting(QSize size, std::function<void(QPainter &)> paint);
    void setClickable(bool clickable);
    // The file the picture came from, as the content names it; tests read it.
    void setSource(const QString &source) { m_source = source; }
    const QString &source() const { return m_source; }

Q_SIGNALS:
    void clicked();
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
    std::function<void(QPainter &)> m_paint;
};
