#pragma once

#include "Diagnostics.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// One file of the pack: its path under the portable folder, with forward
// slashes, and its exact bytes.
struct PackFile {
    QString path;
    QByteArray bytes;
};

struct PackRequest {
    QString sourceDir; // content-src: sections/ and texts/
    // Every section and text must be there and every section complete: the
    // pack that is handed out. Without it the pack is built from what exists.
    bool complete = false;
    bool pictureWindow = false; // draw texts/picture-window.txt too
};

struct Pack {
    std::vector<PackFile> files;
    QList<int> sections; // the sections built, whose old task files are replaced
    QList<int> taskCounts;
    QByteArray pictureWindowPng; // empty when not asked for or its text is missing
};

namespace PackBuilder {

// The program's sections, in the order of their list files.
inline constexpr int Sections[] = {1, 2, 3, 4, 5, 9};

// Reads and checks every source and draws every picture in memory. Nothing
// when anything was refused: a pack is written whole or not at all.
std::optional<Pack> build(const PackRequest &request, Diagnostics &diagnostics);

// Writes the pack into the portable folder. The folder's other content (the
// program, the film, the help) is left alone; only task files and pictures of
// the rebuilt sections that no task names any more are removed.
bool write(const Pack &pack, const QString &portableDir, Diagnostics &diagnostics);

} // namespace PackBuilder
