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
class PictureCache {
public:
    static constexpr qint64 DefaultBound = 192LL * 1024 * 1024;

    explicit PictureCache(const ContentRoot &root, qint64 boundBytes = DefaultBound);

    // The picture named the way the content names it (pict\1000.gif). A
    // file that does not decode, or decodes only in part, is refused.
    Result<QPixmap> load(const QString &windowsPath);

    // What the picture shows, in words, for assistive technology: the text
    // file of the same folder and name beside it (3\a_7.txt beside
    // 3\a_7.jpg). Empty when the pack has none or it cannot be read; a
    // description is never a reason to stop a handler.
    QString textBeside(const QString &windowsPath) const;

    void clear() { m_entries.clear(); }
    // The decoded bytes held now.
    qint64 bytesHeld() const { return m_entries.totalCost(); }

private:
    struct Entry {
        QDateTime modified;
        qint64 size = 0;
        QPixmap pixmap;
    };

    const ContentRoot &m_root;
    QCache<QString, Entry> m_entries;
};
