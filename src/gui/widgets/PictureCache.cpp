#include "gui/widgets/PictureCache.h"

#include "core/content/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// A file cut short still decodes, as far as it goes, into a picture with its
// lower part grey; the readers say nothing. The formats the packs use end
// with a mark of their own: look for it near the end.
bool endsWhole(const QString &path, const QByteArray &format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Tail = 64;
    file.seek(std::max<qint64>(0, file.size() - Tail));
    const QByteArray tail = file.readAll();
    if (format == "jpeg" || format == "jpg")
        return tail.contains("\xFF\xD9");
    if (format == "gif")
        return tail.contains('\x3B');
    if (format == "png")
        return tail.contains("IEND");
    return true;
}

qint64 bytesOf(const QPixmap &pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth() / 8);
}

} // namespace

PictureCache::PictureCache(const ContentRoot &root, qint64 boundBytes) : m_root(root)
{
    m_entries.setMaxCost(boundBytes);
}

Result<QPixmap> PictureCache::load(const QString &windowsPath)
{
    Result<QString> path = m_root.locate(windowsPath);
    if (!path)
        return path.failure();
    const QFileInfo info(path.value());
    if (const Entry *found = m_entries.object(path.value());
        found && found->modified == info.lastModified() && found->size == info.size())
        return found->pixmap;

    QImageReader reader(path.value());
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return Failure{windowsPath, QStringLiteral("картинку не вдалося прочитати (%1).").arg(reader.errorString())};
    if (!endsWhole(path.value(), format))
        return Failure{windowsPath, QStringLiteral("картинку не вдалося прочитати (файл обірваний).")};
    QPixmap pixmap = QPixmap::fromImage(image);
    // A picture bigger than the whole bound is shown, just not kept.
    m_entries.insert(path.value(), new Entry{info.lastModified(), info.size(), pixmap}, bytesOf(pixmap));
    return pixmap;
}

QString PictureCache::textBeside(const QString &windowsPath) const
{
    const qsizetype dot = windowsPath.lastIndexOf(u'.');
    if (dot <= windowsPath.lastIndexOf(u'\\'))
        return {};
    const QString textPath = windowsPath.left(dot) + QStringLiteral(".txt");
    if (!m_root.locate(textPath))
        return {};
    const Result<TextLines> lines = TextFile::read(m_root, textPath);
    if (!lines)
        return {};
    return lines.value().all().join(u'\n').trimmed();
}
