#pragma once

#include <QFont>
#include <QString>

// The windows' fonts by the names their places call for. Tahoma comes from
// Wine's fonts, which fontconfig does not scan; Verdana has no free twin with
// Cyrillic, so DejaVu Sans stands in; Arial and Times New Roman are matched
// by Liberation's metric twins.
namespace Fonts {

void loadApplicationFonts();

QFont tahoma(int pixels, bool bold = false);
QFont verdana(int pixels, bool bold = false);
QFont arial(int pixels, bool bold = false);
QFont timesNewRoman(int pixels, bool bold = false);

} // namespace Fonts
