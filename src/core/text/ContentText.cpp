#include "core/text/ContentText.h"

#include "core/text/Cp1251.h"

#include <QStringDecoder>

#include <algorithm>

namespace ContentText {

QString decode(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        // Stateless: a lead byte at the very end is an error, not the start
        // of a character the next call would finish, so a Windows-1251 file
        // ending in a letter such as Д is read as Windows-1251.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Cp1251::decode(bytes);
}

} // namespace ContentText
