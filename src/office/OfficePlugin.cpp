#include "office/OfficePlugin.h"

#include "office/LibreOfficeBridge.h"

// The one entry of the plugin. Loading the plugin loads the UNO libraries;
// the program itself never links them, so it starts without LibreOffice.
extern "C" Q_DECL_EXPORT WordBridge *znoMakeWordBridge()
{
    try {
        return new LibreOfficeBridge();
    } catch (...) {
        return nullptr;
    }
}
