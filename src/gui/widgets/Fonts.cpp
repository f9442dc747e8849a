#include "gui/widgets/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace Fonts {

namespace {

QString &tahomaFamily()
{
    static QString family = QStringLiteral("DejaVu Sans");
    return family;
}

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

void loadApplicationFonts()
{
    // Only the regular face: Wine's bold Tahoma draws its Cyrillic letters
    // from a fallback font, while Qt's emboldened regular face looks right.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        tahomaFamily() = QFontDatabase::applicationFontFamilies(id).constFirst();
}

QFont tahoma(int pixels, bool bold)
{
    return make(tahomaFamily(), pixels, bold);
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
