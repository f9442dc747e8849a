#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The content's single-byte encoding, decoded and encoded here only.
namespace Cp1251 {

QString decode(const QByteArray &bytes);

// Nothing when the text holds a character the encoding lacks: such a text is
// refused rather than written with broken bytes.
std::optional<QByteArray> encode(const QString &text);

// Whether every character of the text exists in the encoding.
bool representable(const QString &text);

} // namespace Cp1251
