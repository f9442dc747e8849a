#include "FixturePack.h"

#include <QStringEncoder>

QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}
