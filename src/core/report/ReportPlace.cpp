#include "core/report/ReportPlace.h"

#include "core/content/ContentRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

const QString ReportFolder = QStringLiteral("report");

// Permission bits do not tell (root, read-only mounts, network shares):
// only a file made there does.
bool takesFiles(const QString &folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.zno-probe-XXXXXX"));
    return probe.open();
}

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

} // namespace

Result<ReportPlace> chooseReportPlace(const QString &programFolder, const QString &fallbackFolder,
                                      const QString &fileName)
{
    QString passedOver;
    const Result<QString> folder = programReportFolder(programFolder);
    if (folder) {
        passedOver = whyNotUsable(folder.value());
        if (passedOver.isEmpty())
            return placeIn(folder.value(), fileName, {});
    } else {
        passedOver = QStringLiteral("вона є посиланням за межі папки програми");
    }

    const QString report = QStringLiteral("Папка звітів «%1»: %2.")
                               .arg(QDir::toNativeSeparators(programFolder + u'/' + ReportFolder), passedOver);
    if (fallbackFolder.isEmpty())
        return Failure{{},
                       report
                           + QStringLiteral(" Звіт не створено. Дозвольте запис у цю папку або "
                                            "запустіть програму з папки, у яку можна записувати.")};
    const QString whyNotFallback = whyNotUsable(fallbackFolder);
    if (!whyNotFallback.isEmpty())
        return Failure{{},
                       report
                           + QStringLiteral(" Запасна папка «%1»: %2. Звіт не створено.")
                                 .arg(QDir::toNativeSeparators(fallbackFolder), whyNotFallback)};
    return placeIn(fallbackFolder, fileName, passedOver);
}
