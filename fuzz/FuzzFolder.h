#pragma once

#include "core/content/ContentFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A content folder in memory-backed storage where one input becomes a file.
class FuzzFolder {
public:
    FuzzFolder()
        : m_dir((QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                + QStringLiteral("/zno-fuzz-XXXXXX"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("otbor"));
        QDir(m_dir.path()).mkpath(QStringLiteral("sourcer/9"));
    }

    void put(const QString &relative, const uint8_t *data, size_t size) const
    {
        QFile file(m_dir.path() + u'/' + relative);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    ContentFiles files() const { return ContentFiles(ContentRoot(m_dir.path())); }

private:
    QTemporaryDir m_dir;
};
