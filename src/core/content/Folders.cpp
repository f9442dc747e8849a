#include "core/content/Folders.h"

#include <QTemporaryFile>

bool takesFiles(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.zno-probe-XXXXXX"));
    return probe.open();
}
