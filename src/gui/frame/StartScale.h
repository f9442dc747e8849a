#pragma once

#include "gui/frame/ScreenFit.h"

#include <QApplication>

#include <memory>

// Makes the program's application and measures its screen. Where the
// fixed-size windows and their frames would not fit, and Qt's scale factor
// must do part of the shrinking, the application is made a second time with
// that factor set: Qt reads it only when an application starts. A screen
// they fit on, as most are, costs one start only. `shrink` is the whole
// shrinking, Qt's part already applied; the frames' part is for
// WindowBase::setFrameScale.
std::unique_ptr<QApplication> startScaledApplication(int &argc, char **argv, ScreenFit::Shrink &shrink);
