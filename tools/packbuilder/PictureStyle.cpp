#include "PictureStyle.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>

#include <optional>

namespace PictureStyle {

QString family()
{
    static const QString chosen = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &wanted : {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")})
            if (installed.contains(wanted))
                return wanted;
        return QStringLiteral("sans-serif");
    }();
    return chosen;
}

QFont font(int pixelSize, bool bold, bool italic)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

bool headingFits(const QString &heading)
{
    return QFontMetricsF(font(HeadingPixelSize, true)).horizontalAdvance(heading) <= HeadingWidth - 8;
}

std::optional<QChar> undrawable(const QString &text)
{
    static const QRawFont primary = QRawFont::fromFont(font(LargestPixelSize));
    static const QRawFont fallback = QRawFont::fromFont([] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(LargestPixelSize);
        return f;
    }());
    for (QChar c : text) {
        if (c.isSpace() || c.isSurrogate())
            continue;
        if (!primary.supportsCharacter(c) && !fallback.supportsCharacter(c))
            return c;
    }
    return std::nullopt;
}

} // namespace PictureStyle
