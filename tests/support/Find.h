#pragma once

#include "gui/widgets/PictureImage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QtGlobal>

// A control of a window by its objectName, the form's name of the control
// ("Label68"). The program's other windows are children of the main window;
// their controls are not the main window's. A name that finds no control, or
// more than one, stops the run: the window lost a control or gave two the
// same name.
namespace Find {

template<typename T = QWidget>
T *control(const QWidget &window, const char *name)
{
    QList<T *> found = window.findChildren<T *>(QLatin1String(name));
    found.removeIf([&window](const T *widget) { return widget->window() != window.window(); });
    if (found.size() != 1)
        qFatal("%s: %d controls named %s", qPrintable(window.objectName()), int(found.size()), name);
    return found.constFirst();
}

inline QLabel *label(const QWidget &window, const char *name)
{
    return control<QLabel>(window, name);
}

inline PictureImage *picture(const QWidget &window, const char *name)
{
    return control<PictureImage>(window, name);
}

inline QLineEdit *edit(const QWidget &window, const char *name)
{
    return control<QLineEdit>(window, name);
}

inline QListWidget *list(const QWidget &window, const char *name)
{
    return control<QListWidget>(window, name);
}

inline QWidget *widget(const QWidget &window, const char *name)
{
    return control<QWidget>(window, name);
}

} // namespace Find
