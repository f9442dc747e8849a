#pragma once

#include <QString>

#include <memory>

class WordBridge;

// The bridge to LibreOffice from the office plugin, loaded on first use:
// from $ZNO_OFFICE_PLUGIN when set, else beside the program, else from the
// folder it is installed to. Null when there is no plugin or it cannot load
// (LibreOffice's libraries missing); `whyNot` then tells the loader's reason.
std::unique_ptr<WordBridge> loadOfficeBridge(QString *whyNot = nullptr);
