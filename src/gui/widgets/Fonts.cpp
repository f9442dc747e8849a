#include "gui/widgets/Fonts.h"

#include <QHash>

namespace Fonts {

namespace {

// One font object per family, size and weight, shared by every control that
// asks for it: copies share what Qt resolved for the first.
QFont make(const QString &family, int pixels, bool bold)
{
    static QHash<QString, QFont> made;
    const QString key = family + u'/' + QString::number(pixels) + (bold ? u'b' : u'r');
    auto found = made.find(key);
    if (found == made.end()) {
        QFont font(family);
        font.setPixelSize(pixels);
        font.setBold(bold);
        found = made.insert(key, font);
    }
    return *found;
}

} // namespace

QFont tahoma(int pixels, bool bold)
{
    return make(QStringLiteral("Liberation Sans"), pixels, bold);
}
QFont verdana(int pixels, bool bold)
{
    return make(QStringLiteral("DejaVu Sans"), pixels, bold);
}
QFont arial(int pixels, bool bold)
{
    return make(QStringLiteral("Liberation Sans"), pixels, bold);
}
QFont timesNewRoman(int pixels, bool bold)
{
    return make(QStringLiteral("Liberation Serif"), pixels, bold);
}

} // namespace Fonts
