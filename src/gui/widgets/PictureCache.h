#pragma once

#include "core/content/ContentRoot.h"
#include "core/content/Failure.h"

#include <QCache>
#include <QDateTime>
#include <QPixmap>

// Content pictures decoded once and reused: the answer sheet alone shows
// dozens at every activation. A file changed on disk is decoded again. The
// decoded pictures held are bounded by their bytes, so that a pack of huge
// pictures cannot take the machine's memory; the least recently used go first.
//
// On a screen of more than one device pixel per logical pixel a picture's
// double-size twin beside it (3\a_7@2x.jpg beside 3\a_7.jpg) is shown in its
// place, at the ordinary picture's logical size. Where the screen has fewer
// device pixels than the picture, the picture is resampled to them once, so
// that it is not thinned out pixel by pixel at every painting.
class PictureCache {
public:
    static constexpr qint64 DefaultBound = 192LL * 1024 * 1024;

    // A device ratio of 0 means the screens' own.
    explicit PictureCache(const ContentRoot &root, qint64 boundBytes = DefaultBound, qreal deviceRatio = 0);

    // The picture named the way the content names it (pict\1000.gif). A
    // file that does not decode, or decodes only in part, is refused; so is
    // a double-size twin, quietly: the ordinary picture is shown then.
    Result<QPixmap> load(const QString &windowsPath);

    // What the picture shows, in words, for assistive technology: the text
    // file of the same folder and name beside it (3\a_7.txt beside
    // 3\a_7.jpg). Empty when the pack has none or it cannot be read; a
    // description is never a reason to stop a handler.
    QString textBeside(const QString &windowsPath) const;
    // The twin's name: "@2x" before the extension.
    static QString doubleSizeName(const QString &windowsPath);

    void clear() { m_entries.clear(); }
    // The decoded bytes held now.
    qint64 bytesHeld() const { return m_entries.totalCost(); }

private:
    struct Stamp {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct Entry {
        Stamp ordinary;
        Stamp twin;
        QPixmap pixmap;
    };

    Stamp stampOf(const QString &path) const;

    const ContentRoot &m_root;
    qreal m_ratio;
    QCache<QString, Entry> m_entries;
};
