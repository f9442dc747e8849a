#pragma once

#include <QByteArray>
#include <QString>

// The text of a content file as a teacher may have saved it. Packs are made
// in Windows-1251; a teacher on Linux saves UTF-8, and reading that as
// Windows-1251 would turn the key "Б" into "Р‘" and mark right answers
// wrong. So a file that is valid UTF-8 (with or without a byte-order mark)
// and not plain ASCII is read as UTF-8; anything else as Windows-1251, which
// is also what the program writes.
namespace ContentText {

QString decode(const QByteArray &bytes);

} // namespace ContentText
