#include "core/content/ContentRoot.h"

#include <QDir>
#include <QFileInfo>

namespace {

Failure leavesRoot(const QString &path)
{
    return {path, QStringLiteral("шлях виходить за межі папки з навчальними матеріалами.")};
}

Failure leadsOutThroughLink(const QString &path)
{
    return {path, QStringLiteral("шлях веде через посилання за межі папки з навчальними матеріалами; "
                                 "файл не використано.")};
}

// Whether a path, with every link on it followed, stays inside the folder.
bool resolvesInside(const QString &base, const QString &path)
{
    const QString root = QFileInfo(base).canonicalFilePath();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || resolved.isEmpty())
        return true; // nothing there to follow: the caller reports what is missing
    return resolved == root || resolved.startsWith(root + u'/');
}

Failure notFound(const QString &path)
{
    return {path, QStringLiteral("файл не знайдено.")};
}

bool isDriveLetter(const QString &part)
{
    return part.size() >= 2 && part.at(1) == u':';
}

// Windows drops trailing blanks and dots of a name, so a pack made there may
// name "1.txt " and mean "1.txt".
QString windowsTrimmed(QString name)
{
    while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'.'))
        name.chop(1);
    return name;
}

} // namespace

ContentRoot::ContentRoot(QString baseDir) : m_base(QDir(baseDir).absolutePath()) {}

ContentRoot ContentRoot::currentFolder()
{
    return ContentRoot(QDir::currentPath());
}

Result<QStringList> ContentRoot::parts(const QString &windowsPath) const
{
    if (windowsPath.startsWith(u'\\') || windowsPath.startsWith(u'/'))
        return leavesRoot(windowsPath);
    QStringList result;
    const QStringList raw = QString(windowsPath).replace(u'/', u'\\').split(u'\\');
    for (const QString &part : raw) {
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u".." || isDriveLetter(part))
            return leavesRoot(windowsPath);
        result.append(part);
    }
    if (result.isEmpty())
        return notFound(windowsPath);
    return result;
}

QString ContentRoot::matchPart(const QString &dir, const QString &part)
{
    if (QFileInfo::exists(dir + u'/' + part))
        return part;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &wanted : {part, windowsTrimmed(part)}) {
        for (const QString &entry : entries) {
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
                return entry;
        }
    }
    return {};
}

Status ContentRoot::checkContained(const QString &windowsPath) const
{
    // An empty path is a missing file, not one outside the folder.
    const Result<QStringList> split = parts(windowsPath);
    if (!split && split.failure().reason == leavesRoot(windowsPath).reason)
        return split.failure();
    return {};
}

// Goes down one part of a path: to the name as written when it exists, else
// to the name on disk that matches it ignoring case.
bool ContentRoot::step(QString &path, const QString &part, bool &throughLink)
{
    // Asked whether it is a link first, the entry is looked at once: for
    // anything but a link that look also says whether it exists. Only a
    // name spelt otherwise on disk lists the folder.
    const QFileInfo exact(path + u'/' + part);
    const bool exactLink = exact.isSymLink();
    if (exact.exists()) {
        path += u'/' + part;
        throughLink = throughLink || exactLink;
        return true;
    }
    const QString found = matchPart(path, part);
    if (found.isEmpty())
        return false;
    path += u'/' + found;
    throughLink = throughLink || QFileInfo(path).isSymLink();
    return true;
}

Result<QString> ContentRoot::locate(const QString &windowsPath) const
{
    return locateWith(windowsPath, nullptr);
}

Result<QString> ContentRoot::locate(const QString &windowsPath, FoundFolders &found) const
{
    return locateWith(windowsPath, &found);
}

Result<QString> ContentRoot::locateWith(const QString &windowsPath, FoundFolders *found) const
{
    Result<QStringList> split = parts(windowsPath);
    if (!split)
        return split.failure();
    const QStringList &names = split.value();
    QString path = m_base;
    bool throughLink = false;
    qsizetype next = 0;
    QString folder;
    if (found && names.size() > 1) {
        folder = names.first(names.size() - 1).join(u'\\');
        if (const auto known = found->constFind(folder); known != found->cend()) {
            path = known->path;
            throughLink = known->throughLink;
            next = names.size() - 1;
        }
    }
    for (; next < names.size(); ++next) {
        if (!step(path, names.at(next), throughLink))
            return notFound(windowsPath);
        if (found && next == names.size() - 2)
            found->insert(folder, {path, throughLink});
    }
    // With no link below the root the path cannot lead out (".." is refused
    // above); resolving every path would cost a readlink per folder on the
    // way, for every task file and picture.
    if (throughLink && !resolvesInside(m_base, path))
        return leadsOutThroughLink(windowsPath);
    return path;
}

Result<QString> ContentRoot::locateForWriting(const QString &windowsPath) const
{
    Result<QStringList> split = parts(windowsPath);
    if (!split)
        return split.failure();
    QStringList folders = split.value();
    const QString name = folders.takeLast();
    QString path = m_base;
    for (const QString &part : folders) {
        const QString found = matchPart(path, part);
        if (found.isEmpty() || !QFileInfo(path + u'/' + found).isDir())
            return Failure{windowsPath, QStringLiteral("папку для файлу не знайдено.")};
        path += u'/' + found;
    }
    // A rewrite would follow a link on the way or at the file itself and
    // change a file outside the folder.
    const QString existing = matchPart(path, name);
    const QString target = path + u'/' + (existing.isEmpty() ? name : existing);
    const QFileInfo file(target);
    const bool linkOut = file.isSymLink() && (file.canonicalFilePath().isEmpty() || !resolvesInside(m_base, target));
    if (!resolvesInside(m_base, path) || linkOut)
        return Failure{windowsPath, QStringLiteral("файл є посиланням за межі папки програми; його не змінено.")};
    return target;
}
