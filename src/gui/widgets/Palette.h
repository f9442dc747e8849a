#pragma once

#include <QColor>

// One palette for every window.
namespace Palette {
inline const QColor Band(0x1F, 0x3B, 0x73); // deep blue behind white labels
inline const QColor BandLight(0x2E, 0x55, 0x9E);
inline const QColor Paper(0xF4, 0xF6, 0xFA);   // behind black text and pictures
inline const QColor Warning(0xFF, 0xD5, 0x4A); // warnings only
inline const QColor Silver(0xC0, 0xC0, 0xC0);  // answer-sheet cells
inline const QColor Ink(0x1A, 0x1A, 0x1A);
inline const QColor SkyBlue(0xA6, 0xCA, 0xF0); // hover over a section entry
} // namespace Palette
