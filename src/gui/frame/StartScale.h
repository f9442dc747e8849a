#pragma once

#include "gui/frame/ScreenFit.h"

// Before the program's application object exists: measures the screen with
// a short-lived one and, where the fixed-size windows and their frames would
// not fit, sets the scale factor that the real one then applies to every
// window. Qt reads the factor only when an application starts, which is why
// this runs first. Returns the whole shrinking, Qt's part already applied;
// the frames' part is for WindowBase::setFrameScale.
ScreenFit::Shrink chooseWindowScale(int argc, char **argv);
