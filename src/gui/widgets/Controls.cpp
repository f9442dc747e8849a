#include "gui/widgets/Controls.h"

#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/PictureImage.h"

#include <QHash>
#include <QLabel>
#include <QWidget>
#include <QTextDocument>

namespace Controls {

QLabel *label(QWidget *parent, const char *name, QPoint place, const QString &text, const QFont &font,
              const QColor &colour, QSize size, bool wordWrap)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    setTextColour(l, colour);
    l->setWordWrap(wordWrap);
    l->move(place);
    if (size.isValid()) {
        l->setFixedSize(size);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else {
        fitToText(l);
    }
    return l;
}

void fitToText(QLabel *label)
{
    // Only what a label's size follows from is measured once: its text and
    // font, with no picture, wrapping, rich text, margins, frame or bounds of its own.
    const bool plain = label->pixmap().isNull() && !label->wordWrap() && label->textFormat() != Qt::RichText
                       && !Qt::mightBeRichText(label->text()) && label->margin() == 0 && label->indent() < 0
                       && label->frameWidth() == 0 && label->contentsMargins().isNull() && label->minimumSize().isNull()
                       && label->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!plain) {
        label->adjustSize();
        return;
    }
    static QHash<QString, QSize> sizes;
    const QString key = label->font().key() + u'\n' + label->text();
    const auto found = sizes.constFind(key);
    if (found != sizes.cend()) {
        label->resize(*found);
        return;
    }
    label->adjustSize();
    sizes.insert(key, label->size());
}

void setTextColour(QLabel *label, const QColor &colour)
{
    // A disabled label keeps its greyed text.
    QPalette pal = label->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, colour);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(pal);
}

QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

PictureImage *pictureButton(QWidget *parent, const char *name, QPoint place, const QString &caption, QSize size,
                            const QString &hint)
{
    auto *button = picture(parent, name, place);
    button->setPicture(InterfaceArt::button(caption, size));
    button->setClickable(true);
    button->setRole(PictureImage::Role::Button);
    button->setAccessibleName(caption);
    button->setToolTip(hint);
    return button;
}

PictureImage *textButton(QWidget *parent, const char *name, QPoint place, const QString &text, const QFont &font,
                         const QColor &colour, QSize size, bool wordWrap)
{
    auto *entry = new PictureImage(parent);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setText(text);
    entry->setFont(font);
    setTextColour(entry, colour);
    entry->setWordWrap(wordWrap);
    // The focus frame lies in a margin around the text, so the text stays
    // where it was placed and the frame never crosses it.
    const QMargins margins(FocusMargin, FocusMargin, FocusMargin, FocusMargin);
    entry->setContentsMargins(margins);
    entry->move(place - QPoint(FocusMargin, FocusMargin));
    entry->setFixedSize(size.grownBy(margins));
    entry->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    entry->setClickable(true);
    entry->setRole(PictureImage::Role::Button);
    return entry;
}

void chainTabOrder(std::initializer_list<QWidget *> order)
{
    QWidget *before = nullptr;
    for (QWidget *widget : order) {
        if (before)
            QWidget::setTabOrder(before, widget);
        before = widget;
    }
}

PictureImage *picture(QWidget *parent, const char *name, QPoint place)
{
    auto *image = new PictureImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->move(place);
    return image;
}

} // namespace Controls
