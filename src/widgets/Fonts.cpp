#include "widgets/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

namespace {

QString &tahomaFamily()
{
    static QString family = QStringLiteral("DejaVu Sans");
    return family;
}

QFont make(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

void loadApplicationFonts()
{
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            tahomaFamily() = QFontDatabase::applicationFontFamilies(id).constFirst();
    }
}

QFont tahoma(int pixels, bool bold) { return make(tahomaFamily(), pixels, bold); }
QFont verdana(int pixels, bool bold) { return make(QStringLiteral("DejaVu Sans"), pixels, bold); }
QFont arial(int pixels, bool bold) { return make(QStringLiteral("Liberation Sans"), pixels, bold); }
QFont timesNewRoman(int pixels, bool bold) { return make(QStringLiteral("Liberation Serif"), pixels, bold); }

} // namespace Fonts
