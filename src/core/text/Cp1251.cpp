#include "core/text/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace Cp1251 {

namespace {

// One character for each byte, as the codec decodes it. Opening the codec
// costs more than decoding a whole task file, and every list load reads
// dozens of them; a byte's character never depends on its neighbours.
std::array<char16_t, 256> byteCharacters()
{
    QByteArray every(256, '\0');
    for (int byte = 0; byte < 256; ++byte)
        every[byte] = char(byte);
    QStringDecoder decoder("windows-1251");
    const QString decoded = decoder.decode(every);
    std::array<char16_t, 256> table{};
    if (decoded.size() != 256)
        qFatal("the windows-1251 codec does not give one character a byte");
    for (int byte = 0; byte < 256; ++byte)
        table[std::size_t(byte)] = decoded.at(byte).unicode();
    return table;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    static const std::array<char16_t, 256> table = byteCharacters();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes)
        *out++ = table[uchar(byte)];
    return text;
}

std::optional<QByteArray> encode(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

bool representable(const QString &text)
{
    return encode(text).has_value();
}

} // namespace Cp1251
