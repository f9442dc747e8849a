#pragma once

#include <QString>

// Removes leading and trailing characters with code 32 or less. Unlike
// QString::trimmed() it keeps everything above 32, the no-break space of
// Windows-1251 included, so an answer trims the way its key was written.
QString trimBlanks(const QString &text);
