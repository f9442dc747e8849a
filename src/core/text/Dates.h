#pragma once

#include <QString>

// Today's date as the windows and the report show it.
QString todayText();
