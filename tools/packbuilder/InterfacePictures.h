#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The small pictures the windows load by name from pict\.
namespace InterfacePictures {

// An answer box of the test window, 33 × 33: empty, or marked.
QImage answerBox(bool marked);

// A bullet of the main window's section entries, 20 × 24.
QImage bullet(bool controlTest, bool highlighted);

// A row of answer squares of the answer sheet, 25 × 25 each, one per digit:
// '1' crossed out, '0' empty.
QImage pattern(const QString &digits);

// What row 5 of a four-row grid shows on the answer sheet: four places with
// no squares, so that the row reads as absent, not as unanswered.
QImage noRow();

// Every pattern the sheet asks for: for 5, 4, 3 and 2 letters, each letter
// crossed and the blank row ("10000" … "00").
QStringList patternNames();

} // namespace InterfacePictures
