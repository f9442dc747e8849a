#pragma once

#include "core/content/Failure.h"
#include "core/content/Folders.h"

#include <QString>

#include <functional>

// Where the program's files are, decided once at start.
//
// Portable: the program's folder holds otbor\ sourcer\ pict\ report\ and the
// state files and reports are written there. Installed: the content lies
// read-only in the shared data folder; the state files go to the user's data
// folder and reports to the user's documents. A portable folder that cannot
// be written is used like an installed one. A teacher's pack named on the
// command line is read the same way, wherever it is.
struct FileArrangement {
    QString contentFolder; // otbor\ (task lists), sourcer\, pict\ ; the report template
    QString stateFolder;   // holds otbor\ with the three state files
    QString reportRoot;    // holds report\ ; empty: reports go to the documents folder
};

struct ArrangementPlaces {
    QString programFolder;    // the folder of the program file
    QString chosenContent;    // --content or $ZNO_CONTENT; empty when not given
    QString installedContent; // <prefix>/share/zno-trainer
    QString userDataFolder;   // $XDG_DATA_HOME/zno-trainer
};

// `canWrite` tells whether a folder takes files (takesFiles; tests stand in).
Result<FileArrangement> arrangeFiles(const ArrangementPlaces &places,
                                     const std::function<bool(const QString &)> &canWrite = takesFiles);

// Makes the state folder's otbor\ and copies into it the pack's own state
// files that it does not hold yet, so a first run starts as the pack does.
// Nothing to do when the state lives in the content.
Status prepareStateFolder(const FileArrangement &arrangement);
