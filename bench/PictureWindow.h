#pragma once

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

// The floor of a window that shows pictures: a plain window of the same
// size holding the same pictures, shown and painted once.
inline QImage paintPictureWindow(const QSize &size, const QList<QPixmap> &pictures)
{
    QWidget window;
    window.setFixedSize(size);
    auto *grid = new QGridLayout(&window);
    int column = 0;
    int row = 0;
    for (const QPixmap &picture : pictures) {
        auto *label = new QLabel;
        label->setPixmap(picture);
        grid->addWidget(label, row, column);
        if (++column == 8) {
            column = 0;
            ++row;
        }
    }
    window.show();
    return window.grab().toImage();
}
