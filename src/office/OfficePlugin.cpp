#include "office/OfficePlugin.h"

#include "office/LibreOfficeBridge.h"

#include <QStandardPaths>

// The one entry of the plugin. Loading the plugin loads the UNO libraries;
// the program itself never links them, so it starts without LibreOffice.
extern "C" Q_DECL_EXPORT WordBridge *znoMakeWordBridge()
{
    try {
        auto *bridge = new LibreOfficeBridge();
        // The user's cache folder: a kept profile makes each start quicker,
        // and it is ours alone, never the user's own office's.
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty())
            bridge->keepProfileIn(cache + QStringLiteral("/zno-trainer/office-profile"));
        return bridge;
    } catch (...) {
        return nullptr;
    }
}
