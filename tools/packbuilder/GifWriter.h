#pragma once

#include <QByteArray>
#include <QImage>

// Qt reads GIF but does not write it, and the program asks for GIF pictures
// by name. This writes one still image as a GIF89a file, with exact colours
// when the picture has no more than 256 of them.
namespace GifWriter {

QByteArray encode(const QImage &image);

} // namespace GifWriter
