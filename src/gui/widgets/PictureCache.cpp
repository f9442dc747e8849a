#include "gui/widgets/PictureCache.h"

#include <QFileInfo>
#include <QImageReader>

Result<QPixmap> PictureCache::load(const QString &windowsPath)
{
    Result<QString> path = m_root.locate(windowsPath);
    if (!path)
        return path.failure();
    const QFileInfo info(path.value());
    auto found = m_entries.constFind(path.value());
    if (found != m_entries.constEnd() && found->modified == info.lastModified() && found->size == info.size())
        return found->pixmap;

    QImageReader reader(path.value());
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return Failure{windowsPath, QStringLiteral("картинку не вдалося прочитати (%1).").arg(reader.errorString())};
    QPixmap pixmap = QPixmap::fromImage(image);
    m_entries.insert(path.value(), Entry{info.lastModified(), info.size(), pixmap});
    return pixmap;
}
