#pragma once

#include "core/content/Failure.h"

#include <QHash>
#include <QString>

// The folder that content paths resolve against (the process's current folder
// when the program runs). Content paths are written the Windows way
// (otbor\vopr1.txt, 3\a_7.jpg): they are split at backslashes, each part is
// matched exactly and, failing that, ignoring case, because packs are made on
// Windows, whose names ignore case. A path that would leave the folder is
// refused, since most of them come from the content files themselves.
class ContentRoot {
public:
    explicit ContentRoot(QString baseDir);
    static ContentRoot currentFolder();

    const QString &base() const { return m_base; }

    // An existing file or folder under the root.
    Result<QString> locate(const QString &windowsPath) const;

    // The folders found on the way to files located one after another (the
    // task files of a list, mostly in one folder): each is looked for once.
    struct FoundFolder {
        QString path;
        bool throughLink = false;
    };
    using FoundFolders = QHash<QString, FoundFolder>;
    Result<QString> locate(const QString &windowsPath, FoundFolders &found) const;

    // Whether a path stays inside the root, whether or not the file exists.
    Status checkContained(const QString &windowsPath) const;

    // Where to write a file under the root: its folder must exist; the file
    // itself may not exist yet.
    Result<QString> locateForWriting(const QString &windowsPath) const;

private:
    Result<QStringList> parts(const QString &windowsPath) const;
    static QString matchPart(const QString &dir, const QString &part);
    static bool step(QString &path, const QString &part, bool &throughLink);
    Result<QString> locateWith(const QString &windowsPath, FoundFolders *found) const;

    QString m_base;
};
