#pragma once

#include "gui/widgets/Palette.h"

#include <QColor>
#include <QFont>
#include <QString>

// The look every picture of the pack shares, and the sizes the windows give them.
namespace PictureStyle {

// The test window shows the task picture at 700 × 377; work on mistakes puts
// the theory picture under it at x 25 of a scroll area 753 wide, which leaves
// about 705 px before a horizontal scroll bar would appear.
inline constexpr int TaskWidth = 700;
inline constexpr int TaskMaxHeight = 377;
inline constexpr int TheoryWidth = 700;
inline constexpr int PictureWindowWidth = 700;
inline constexpr int PictureWindowHeight = 323;

// The heading is one line of the test window above the picture.
inline constexpr int HeadingWidth = 700;
inline constexpr int HeadingPixelSize = 16;

// Text is drawn at the largest of these sizes that fits, never smaller.
inline constexpr int LargestPixelSize = 17;
inline constexpr int SmallestPixelSize = 14;

inline const QColor Ink = Palette::Ink;
inline const QColor Accent = Palette::Band;
inline const QColor Paper = Palette::Paper;
inline const QColor Frame(0xA9, 0xB6, 0xCE);
inline const QColor Rule(0xD5, 0xDC, 0xE8);
inline const QColor ExampleBackground(0xE6, 0xEB, 0xF4);

// A sans-serif family that is installed: the first of Liberation Sans,
// DejaVu Sans, or whatever the system gives for "sans-serif".
QString family();

QFont font(int pixelSize, bool bold = false, bool italic = false);

bool headingFits(const QString &heading);

// The first character of the text that no installed font can draw.
std::optional<QChar> undrawable(const QString &text);

} // namespace PictureStyle
