#pragma once

#include <QFont>
#include <QString>

// The windows' fonts by the names their places call for. Each stands for a
// family with real bold faces and hinted Cyrillic: a regular face thickened
// by the font engine smears the breve of a bold "й" into "и" at the small
// sizes the windows use. Tahoma (Debian has only Wine's copy, outside the
// folders fontconfig reads) and Arial are matched by Liberation Sans,
// Arial's metric twin: its texts are no wider than Tahoma's, so every text
// keeps the place sized for it. Verdana has no free twin with Cyrillic, so
// DejaVu Sans stands in; Times New Roman is matched by Liberation Serif.
namespace Fonts {

QFont tahoma(int pixels, bool bold = false);
QFont verdana(int pixels, bool bold = false);
QFont arial(int pixels, bool bold = false);
QFont timesNewRoman(int pixels, bool bold = false);

} // namespace Fonts
