#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <initializer_list>

class PictureImage;
class QLabel;
class QWidget;

// Small constructors for the controls the windows place by pixel.
namespace Controls {

// A transparent label at its place; it sizes itself to its text unless a
// size is given (then it keeps that size, word-wrapped if asked).
QLabel *label(QWidget *parent, const char *name, QPoint place, const QString &text, const QFont &font,
              const QColor &colour, QSize size = {}, bool wordWrap = false);

// Sizes a label to its text as adjustSize would. A plain one-line text is
// measured once per text and font and the size reused: the answer sheet
// alone has a hundred and more labels holding the same few letters.
void fitToText(QLabel *label);

void setTextColour(QLabel *label, const QColor &colour);
QColor textColour(const QLabel *label);

// A picture button drawn in the program's style.
PictureImage *pictureButton(QWidget *parent, const char *name, QPoint place, const QString &caption, QSize size,
                            const QString &hint);

// A line of text that acts as a button (a section entry): its text placed
// and drawn as label() does, with the focus, keys and accessible role of a
// button; the widget is larger by FocusMargin all round.
inline constexpr int FocusMargin = 5;
PictureImage *textButton(QWidget *parent, const char *name, QPoint place, const QString &text, const QFont &font,
                         const QColor &colour, QSize size, bool wordWrap);

// The Tab order of the controls as listed; hidden and disabled ones are
// passed over when the student tabs.
void chainTabOrder(std::initializer_list<QWidget *> order);

// A picture with no click of its own (backgrounds, marks).
PictureImage *picture(QWidget *parent, const char *name, QPoint place);

} // namespace Controls
