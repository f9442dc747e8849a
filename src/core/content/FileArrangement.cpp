#include "core/content/FileArrangement.h"

#include "core/content/ContentFiles.h"
#include "core/content/ContentRoot.h"
#include "core/content/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QStringList PackFolders{QStringLiteral("otbor"), QStringLiteral("sourcer"), QStringLiteral("pict")};

bool isContentPack(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const ContentRoot root(folder);
    for (const QString &name : PackFolders) {
        const Result<QString> found = root.locate(name);
        if (!found || !QFileInfo(found.value()).isDir())
            return false;
    }
    return true;
}

struct FoundContent {
    QString folder;
    bool installed = false;
};

Result<FoundContent> findContent(const ArrangementPlaces &places)
{
    if (!places.chosenContent.isEmpty()) {
        const QString chosen = QDir(places.chosenContent).absolutePath();
        if (isContentPack(chosen))
            return FoundContent{chosen, false};
        return Failure{{},
                       QStringLiteral("Папка «%1» не є пакетом навчальних матеріалів: у ній немає папок otbor, "
                                      "sourcer і pict. Укажіть папку пакета: zno-trainer --content ПАПКА.")
                           .arg(QDir::toNativeSeparators(chosen))};
    }
    if (isContentPack(places.programFolder))
        return FoundContent{QDir(places.programFolder).absolutePath(), false};
    if (isContentPack(places.installedContent))
        return FoundContent{QDir(places.installedContent).absolutePath(), true};
    return Failure{
        {},
        QStringLiteral("Не знайдено навчальних матеріалів: поруч із програмою («%1») немає папок "
                       "otbor, sourcer і pict, і їх не встановлено в «%2». Перевстановіть програму "
                       "або вкажіть папку з матеріалами: zno-trainer --content ПАПКА.")
            .arg(QDir::toNativeSeparators(places.programFolder), QDir::toNativeSeparators(places.installedContent))};
}

} // namespace

Result<FileArrangement> arrangeFiles(const ArrangementPlaces &places,
                                     const std::function<bool(const QString &)> &canWrite)
{
    const Result<FoundContent> content = findContent(places);
    if (!content)
        return content.failure();
    const QString &folder = content->folder;
    FileArrangement arrangement{folder, folder, folder};
    // Installed content is never written, even where it could be (by root).
    const Result<QString> stateFolder = ContentRoot(folder).locate(QStringLiteral("otbor"));
    if (content->installed || !stateFolder || !canWrite(stateFolder.value())) {
        arrangement.stateFolder = places.userDataFolder;
        arrangement.reportRoot.clear();
    }
    return arrangement;
}

Status prepareStateFolder(const FileArrangement &arrangement)
{
    if (arrangement.stateFolder == arrangement.contentFolder)
        return {};
    const QString otbor = arrangement.stateFolder + QStringLiteral("/otbor");
    if (!QDir().mkpath(otbor) || !takesFiles(otbor))
        return Failure{{},
                       QStringLiteral("Папку для стану програми «%1» не вдалося створити або записати. "
                                      "Перевірте права на домашню папку.")
                           .arg(QDir::toNativeSeparators(otbor))};
    const ContentRoot content(arrangement.contentFolder);
    for (const QString &stateFile :
         {ContentNames::SolvedMapFile, ContentNames::RunModeFile, ContentNames::FirstFinishFile}) {
        const QString target = arrangement.stateFolder + u'/' + QString(stateFile).replace(u'\\', u'/');
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
        const Result<QString> initial = content.locate(stateFile);
        if (!initial)
            continue;
        if (!QFile::copy(initial.value(), target))
            return Failure{QDir::toNativeSeparators(target),
                           QStringLiteral("не вдалося створити файл стану програми.")};
        // The pack's copy is read-only when installed; the user's must not be.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return {};
}
