#include "store/OpenResultsStore.h"

#include "store/ServerResultsStore.h"
#include "store/SqliteResultsStore.h"
#include "store/SyncingResultsStore.h"

#include <QFileInfo>

Result<std::unique_ptr<ResultsStore>> openResultsStore(const QString &dataFolder, const QString &configFolder)
{
    Result<std::unique_ptr<SqliteResultsStore>> local = SqliteResultsStore::open(resultsFileIn(dataFolder));
    if (!local)
        return local.failure();
    const QString ini = serverIniIn(configFolder);
    if (!QFileInfo::exists(ini))
        return std::unique_ptr<ResultsStore>(std::move(local).value());

    // Settings the teacher got wrong do not stop the results being kept:
    // every send reports them until they are mended.
    Result<ServerSettings> settings = ServerSettings::read(ini);
    auto server = settings ? std::make_unique<ServerResultsStore>(std::move(settings).value())
                           : std::make_unique<ServerResultsStore>(settings.failure());
    return std::unique_ptr<ResultsStore>(std::make_unique<SyncingResultsStore>(std::move(local).value(),
                                                                               std::move(server)));
}

QString resultsFileIn(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/results.sqlite");
}

QString serverIniIn(const QString &configFolder)
{
    return configFolder + QStringLiteral("/server.ini");
}
