#include "gui/widgets/PictureCache.h"

#include "core/content/TextFile.h"
#include "gui/widgets/InterfaceArt.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtMath>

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

// The picture, or a null one with the reason in the student's words.
QImage decoded(const QString &path, QString *problem)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull()) {
        *problem = QStringLiteral("картинку не вдалося прочитати (%1).").arg(reader.errorString());
        return {};
    }
    if (!endsWhole(path, format)) {
        *problem = QStringLiteral("картинку не вдалося прочитати (файл обірваний).");
        return {};
    }
    return image;
}

// The picture shown at `logical` size on a screen of `screenRatio`, from a
// source drawn at `sourceRatio`. A source with fewer pixels than the screen
// is left to the painter to enlarge: resampling up would only blur it.
QPixmap atRatio(const QImage &source, qreal sourceRatio, QSize logical, qreal screenRatio)
{
    if (screenRatio >= sourceRatio) {
        QPixmap pixmap = QPixmap::fromImage(source);
        pixmap.setDevicePixelRatio(sourceRatio);
        return pixmap;
    }
    const QSize device(qRound(logical.width() * screenRatio), qRound(logical.height() * screenRatio));
    QPixmap pixmap = QPixmap::fromImage(source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(screenRatio);
    return pixmap;
}

qint64 bytesOf(const QPixmap &pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth() / 8);
}

} // namespace

PictureCache::PictureCache(const ContentRoot &root, qint64 boundBytes, qreal deviceRatio)
    : m_root(root), m_ratio(deviceRatio > 0 ? deviceRatio : InterfaceArt::deviceRatio())
{
    m_entries.setMaxCost(boundBytes);
}

QString PictureCache::doubleSizeName(const QString &windowsPath)
{
    const qsizetype dot = windowsPath.lastIndexOf(u'.');
    if (dot <= windowsPath.lastIndexOf(u'\\'))
        return windowsPath + QStringLiteral("@2x");
    return windowsPath.left(dot) + QStringLiteral("@2x") + windowsPath.mid(dot);
}

PictureCache::Stamp PictureCache::stampOf(const QString &path) const
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    return {path, info.lastModified(), info.size()};
}

Result<QPixmap> PictureCache::load(const QString &windowsPath)
{
    Result<QString> path = m_root.locate(windowsPath);
    if (!path)
        return path.failure();
    QString twinPath;
    if (m_ratio > 1)
        if (const Result<QString> twin = m_root.locate(doubleSizeName(windowsPath)))
            twinPath = twin.value();
    const Stamp ordinary = stampOf(path.value());
    const Stamp twin = stampOf(twinPath);
    if (const Entry *found = m_entries.object(path.value());
        found && found->ordinary == ordinary && found->twin == twin)
        return found->pixmap;

    QString problem;
    const QImage image = decoded(path.value(), &problem);
    if (image.isNull())
        return Failure{windowsPath, problem};
    QImage source = image;
    qreal sourceRatio = 1;
    if (!twinPath.isEmpty()) {
        // A twin smaller than the picture would only lose detail.
        const QImage sharp = decoded(twinPath, &problem);
        if (!sharp.isNull() && sharp.width() > image.width() && sharp.height() > image.height()) {
            source = sharp;
            sourceRatio = qreal(sharp.width()) / image.width();
        }
    }
    QPixmap pixmap = atRatio(source, sourceRatio, image.size(), m_ratio);
    // A picture bigger than the whole bound is shown, just not kept.
    m_entries.insert(path.value(), new Entry{ordinary, twin, pixmap}, bytesOf(pixmap));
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
