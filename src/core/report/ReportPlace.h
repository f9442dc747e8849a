#pragma once

#include "core/content/Failure.h"

#include <QString>

// Where a report is saved. The program's report\ folder first, made when it is
// missing. When that folder cannot take the report (read-only, a file in its
// place, a link out of the program's folder) the report goes to the fallback
// folder, and the place says so, for the student to be told where it went.
struct ReportPlace {
    QString file;
    // The reason the program's folder was passed over; empty when it was not.
    QString passedOver;
};

// `reportRoot` holds report\ ; empty when reports go to the fallback folder
// directly (installed). `fallbackFolder` (may be empty: no fallback) is made
// when needed. A report file that is itself a link is never written through.
Result<ReportPlace> chooseReportPlace(const QString &reportRoot, const QString &fallbackFolder,
                                      const QString &fileName);
