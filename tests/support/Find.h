#pragma once

#include "gui/widgets/PictureImage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QtGlobal>

// A control of a window by its objectName, the form's name of the control
// ("Label68"). A name that finds no control, or more than one, stops the
// run: the window lost a control or gave two the same name.
namespace Find {

// The window an object lies in: the top-level widget above it.
inline const QWidget *windowOf(const QObject *object)
{
    while (object && !object->isWidgetType())
        object = object->parent();
    return object ? static_cast<const QWidget *>(object)->window() : nullptr;
}

template<typename T = QWidget>
T *control(const QObject &window, const char *name)
{
    QList<T *> found = window.findChildren<T *>(QLatin1String(name));
    // The main window owns the other windows; their controls, named like its
    // own, are not its controls.
    found.removeIf([&window](const T *c) { return windowOf(c) != windowOf(&window); });
    if (found.size() != 1)
        qFatal("%s: %d controls named %s", qPrintable(window.objectName()), int(found.size()), name);
    return found.constFirst();
}

inline QLabel *label(const QObject &window, const char *name)
{
    return control<QLabel>(window, name);
}

inline PictureImage *picture(const QObject &window, const char *name)
{
    return control<PictureImage>(window, name);
}

inline QLineEdit *edit(const QObject &window, const char *name)
{
    return control<QLineEdit>(window, name);
}

inline QListWidget *list(const QObject &window, const char *name)
{
    return control<QListWidget>(window, name);
}

inline QWidget *widget(const QObject &window, const char *name)
{
    return control<QWidget>(window, name);
}

} // namespace Find
