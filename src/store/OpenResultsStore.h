#pragma once

#include "store/ResultsStore.h"

#include <QString>

#include <memory>

// The store the program keeps its results in: the student's file
// (results.sqlite in the data folder, $XDG_DATA_HOME/zno-trainer) and, when
// the teacher wrote a server.ini in the configuration folder
// ($XDG_CONFIG_HOME/zno-trainer), that school's server as well. Its
// connections belong to the thread that opens it.
// A failure is the file's: the program shows it once and goes on without
// keeping results.
Result<std::unique_ptr<ResultsStore>> openResultsStore(const QString &dataFolder, const QString &configFolder);

// The student's results file in the data folder, and the teacher's server
// settings in the configuration folder.
QString resultsFileIn(const QString &dataFolder);
QString serverIniIn(const QString &configFolder);
