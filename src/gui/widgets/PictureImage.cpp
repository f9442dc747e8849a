#include "gui/widgets/PictureImage.h"

#include "gui/widgets/InterfaceArt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// What assistive technology is told of a picture: a QLabel alone would be
// static text or a graphic with no action, whatever the picture does.
class PictureImageAccessible : public QAccessibleWidget {
public:
    explicit PictureImageAccessible(PictureImage *image) : QAccessibleWidget(image, roleOf(image)) {}

    static QAccessible::Role roleOf(const PictureImage *image)
    {
        switch (image->role()) {
        case PictureImage::Role::Button: return QAccessible::Button;
        case PictureImage::Role::CheckBox: return QAccessible::CheckBox;
        case PictureImage::Role::Picture: break;
        }
        return image->text().isEmpty() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    PictureImage *image() const { return static_cast<PictureImage *>(widget()); }

    QAccessible::Role role() const override { return roleOf(image()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && image()->accessibleName().isEmpty())
            return image()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (image()->role() == PictureImage::Role::CheckBox) {
            s.checkable = true;
            s.checked = image()->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (image()->role() == PictureImage::Role::Button)
            names << pressAction();
        else if (image()->role() == PictureImage::Role::CheckBox)
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if ((action == pressAction() && image()->role() == PictureImage::Role::Button)
            || (action == toggleAction() && image()->role() == PictureImage::Role::CheckBox)) {
            image()->activate();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *pictureImageAccessible(const QString &className, QObject *object)
{
    if (className == u"PictureImage" && object && object->isWidgetType())
        return new PictureImageAccessible(static_cast<PictureImage *>(object));
    return nullptr;
}

} // namespace

PictureImage::PictureImage(QWidget *parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(pictureImageAccessible);
        return true;
    }();
    Q_UNUSED(installed)
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void PictureImage::setPicture(const QPixmap &pixmap)
{
    m_paint = {};
    setPixmap(pixmap);
    // A picture for a high-density screen still takes its ordinary place.
    resize(pixmap.deviceIndependentSize().toSize());
}

void PictureImage::setPainting(QSize size, std::function<void(QPainter &)> paint)
{
    m_paint = std::move(paint);
    clear();
    resize(size);
    update();
}

void PictureImage::setClickable(bool clickable)
{
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PictureImage::setRole(Role role)
{
    m_role = role;
    // Tab only, not the mouse: a click leaves the focus where the keys were.
    setFocusPolicy(role == Role::Button ? Qt::TabFocus : Qt::NoFocus);
}

void PictureImage::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    if (m_role == Role::CheckBox && QAccessible::isActive()) {
        QAccessible::State state;
        state.checked = true;
        QAccessibleStateChangeEvent event(this, state);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureImage::activate()
{
    if (!isEnabled())
        return;
    Q_EMIT pressed(Qt::LeftButton);
    Q_EMIT clicked();
    Q_EMIT released(Qt::LeftButton);
}

void PictureImage::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event->button());
    event->accept();
}

void PictureImage::mouseReleaseEvent(QMouseEvent *event)
{
    // The click is handled before the release handler, as a report made on a
    // click keeps the wait notice of the press up until it is done.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    Q_EMIT released(event->button());
    event->accept();
}

bool PictureImage::isPressKey(const QKeyEvent *event)
{
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void PictureImage::keyPressEvent(QKeyEvent *event)
{
    if (m_role != Role::Button || !isPressKey(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key presses once, as a held mouse button does.
    if (event->isAutoRepeat() || m_keyDown)
        return;
    m_keyDown = true;
    Q_EMIT pressed(Qt::LeftButton);
}

void PictureImage::keyReleaseEvent(QKeyEvent *event)
{
    if (m_role != Role::Button || !isPressKey(event) || event->isAutoRepeat() || !m_keyDown) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    m_keyDown = false;
    Q_EMIT clicked();
    Q_EMIT released(Qt::LeftButton);
}

void PictureImage::focusOutEvent(QFocusEvent *event)
{
    // A press whose key comes up elsewhere is let go without a click, as a
    // mouse button released off the picture.
    if (m_keyDown) {
        m_keyDown = false;
        Q_EMIT released(Qt::LeftButton);
    }
    QLabel::focusOutEvent(event);
}

void PictureImage::paintEvent(QPaintEvent *event)
{
    if (!m_paint) {
        QLabel::paintEvent(event);
    } else {
        QPainter p(this);
        m_paint(p);
    }
    if (hasFocus()) {
        QPainter p(this);
        InterfaceArt::paintFocusFrame(p, rect());
    }
}
