#pragma once

#include <QByteArray>

// Before the program's application object exists: measures the screen with
// a short-lived one and, where the fixed-size windows and their frames would
// not fit, sets the scale factor that the real one then applies to every
// window. Qt reads the factor only when an application starts, which is why
// this runs first. Returns the factor applied (1 when the screen is big enough).
qreal chooseWindowScale(int argc, char **argv);
