#pragma once

#include "core/content/ContentRoot.h"
#include "core/content/Failure.h"

#include <QDateTime>
#include <QHash>
#include <QPixmap>

// Content pictures decoded once and reused: the answer sheet alone shows
// dozens at every activation. A file changed on disk is decoded again.
class PictureCache {
public:
    explicit PictureCache(const ContentRoot &root) : m_root(root) {}

    // The picture named the way the content names it (pict\1000.gif).
    Result<QPixmap> load(const QString &windowsPath);

    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QDateTime modified;
        qint64 size = 0;
        QPixmap pixmap;
    };

    const ContentRoot &m_root;
    QHash<QString, Entry> m_entries;
};
