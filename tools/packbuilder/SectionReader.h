#pragma once

#include "Diagnostics.h"
#include "TaskSource.h"

#include <optional>

namespace SectionReader {

// Reads one section file. `shownName` is how messages name it
// (sections/s3.yaml). Every field that is missing, empty or of the wrong
// form is reported; a task with such a field is kept but marked unreadable.
// Nothing when the file cannot be read as YAML at all.
std::optional<SectionSource> read(const QString &path, const QString &shownName, Diagnostics &diagnostics);

// Text as the author meant it: line ends unified, blanks at line ends and
// empty lines at both ends removed.
QString cleanText(const QString &text);

} // namespace SectionReader
