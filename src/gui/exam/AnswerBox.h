#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>

class PictureCache;
class PictureImage;
class QLabel;
class QWidget;

// What the three panels of answer boxes share: the box and its letter as the
// form draws them, and the pictures that show a box empty or marked.
namespace AnswerBox {

inline constexpr int Size = 33;

inline const QString EmptyPicture = QStringLiteral("pict\\sqr-empty.gif");
inline const QString FullPicture = QStringLiteral("pict\\sqr-fully.gif");

// Both read before any box changes, so that a picture that cannot be read
// stops the handler with the boxes as they were.
struct Pictures {
    QPixmap empty;
    QPixmap full;
};
Pictures load(PictureCache &cache);

// The picture a launch empties the boxes with, before the window is shown.
QPixmap launchPicture(PictureCache &cache);

void show(PictureImage *box, bool marked, const Pictures &pictures);

// A box is a check box to assistive technology, named as the student sees it
// (its letter, or its row and letter in the grid).
PictureImage *box(QWidget *parent, const char *name, QPoint place, const QString &spokenName);
// The letter of box k (1 … 5) as its caption.
QLabel *letter(QWidget *parent, const char *name, QPoint place, int box);

} // namespace AnswerBox
