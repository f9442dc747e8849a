#include "core/report/ReportPlace.h"

#include "core/content/ContentRoot.h"
#include "core/content/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ReportFolder = QStringLiteral("report");

// Why `folder` cannot take a report, made first when it is missing; empty
// when it can.
QString whyNotUsable(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("на її місці лежить файл");
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("її не вдалося створити");
    if (!takesFiles(folder))
        return QStringLiteral("у неї не можна записувати");
    return {};
}

// Found the way content is (a pack made on Windows may spell it REPORT); a
// link that leads out of the program's folder, or leads nowhere, is refused.
Result<QString> programReportFolder(const QString &programFolder)
{
    const ContentRoot program(programFolder);
    Result<QString> found = program.locate(ReportFolder);
    if (found)
        return found.value();
    const QString plain = program.base() + u'/' + ReportFolder;
    if (QFileInfo(plain).isSymLink() || QFileInfo::exists(plain))
        return found.failure();
    return plain;
}

Result<ReportPlace> placeIn(const QString &folder, const QString &fileName, const QString &passedOver)
{
    const QString file = folder + u'/' + fileName;
    if (QFileInfo(file).isSymLink())
        return Failure{file, QStringLiteral("на місці звіту лежить посилання; звіт через посилання не "
                                            "записується. Видаліть це посилання й створіть звіт ще раз.")};
    return ReportPlace{file, passedOver};
}

// The student's documents folder (or wherever the caller keeps reports when
// the program's own folder cannot take them). `before` tells what was tried
// first, for a failure to say it too.
Result<ReportPlace> placeInFallback(const QString &fallbackFolder, const QString &fileName, const QString &passedOver,
                                    const QString &before)
{
    const QString prefix = before.isEmpty() ? QString() : before + u' ';
    if (fallbackFolder.isEmpty())
        return Failure{{},
                       prefix
                           + QStringLiteral("Звіт не створено: немає папки, у яку його можна записати. "
                                            "Дозвольте запис у папку звітів або запустіть програму з "
                                            "папки, у яку можна записувати.")};
    const QString why = whyNotUsable(fallbackFolder);
    if (!why.isEmpty())
        return Failure{{},
                       prefix
                           + QStringLiteral("Папка для звітів «%1»: %2. Звіт не створено.")
                                 .arg(QDir::toNativeSeparators(fallbackFolder), why)};
    return placeIn(fallbackFolder, fileName, passedOver);
}

} // namespace

Result<ReportPlace> chooseReportPlace(const QString &reportRoot, const QString &fallbackFolder, const QString &fileName)
{
    // Installed, or a folder that cannot be written: the fallback is the place.
    if (reportRoot.isEmpty())
        return placeInFallback(fallbackFolder, fileName, {}, {});
    QString passedOver;
    const Result<QString> folder = programReportFolder(reportRoot);
    if (folder) {
        passedOver = whyNotUsable(folder.value());
        if (passedOver.isEmpty())
            return placeIn(folder.value(), fileName, {});
    } else {
        passedOver = QStringLiteral("вона є посиланням за межі папки програми");
    }
    const QString tried = QStringLiteral("Папка звітів «%1»: %2.")
                              .arg(QDir::toNativeSeparators(reportRoot + u'/' + ReportFolder), passedOver);
    return placeInFallback(fallbackFolder, fileName, passedOver, tried);
}
