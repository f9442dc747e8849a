#include "gui/report/OfficeLoader.h"

#include "core/report/WordBridge.h"
#include "office/OfficePlugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

QStringList pluginCandidates()
{
    const QString named = qEnvironmentVariable("ZNO_OFFICE_PLUGIN");
    if (!named.isEmpty())
        return {named};
    const QString program = QCoreApplication::applicationDirPath();
    return {program + QStringLiteral("/zno-office.so"),
            program + QStringLiteral("/" ZNO_PLUGIN_FROM_PROGRAM "/zno-office.so"),
            QStringLiteral(ZNO_PLUGIN_DIR "/zno-office.so")};
}

} // namespace

std::unique_ptr<WordBridge> loadOfficeBridge(QString *whyNot)
{
    // Kept loaded for the rest of the run: the bridges it made live in it.
    static QLibrary plugin;
    if (!plugin.isLoaded()) {
        QString reasons;
        for (const QString &candidate : pluginCandidates()) {
            if (!QFileInfo::exists(candidate))
                continue;
            plugin.setFileName(candidate);
            // Never unloaded, not even by Qt at exit: the UNO runtime it
            // brings keeps its bootstrap state in the plugin's statics.
            plugin.setLoadHints(QLibrary::PreventUnloadHint);
            if (plugin.load())
                break;
            reasons += plugin.errorString() + u'\n';
        }
        if (!plugin.isLoaded()) {
            if (whyNot)
                *whyNot = reasons.isEmpty() ? QStringLiteral("no office plugin found") : reasons.trimmed();
            return nullptr;
        }
    }
    auto *make = reinterpret_cast<MakeWordBridge *>(plugin.resolve(MakeWordBridgeSymbol));
    if (!make) {
        if (whyNot)
            *whyNot = plugin.errorString();
        return nullptr;
    }
    return std::unique_ptr<WordBridge>(make());
}
