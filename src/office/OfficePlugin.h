#pragma once

class WordBridge;

// What the office plugin exports, by this name: a new bridge over a private
// LibreOffice, owned by the caller; null when it cannot be made.
extern "C" {
using MakeWordBridge = WordBridge *();
}
inline constexpr char MakeWordBridgeSymbol[] = "znoMakeWordBridge";
