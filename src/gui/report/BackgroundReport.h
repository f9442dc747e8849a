#pragma once

#include "core/content/Failure.h"

#include <QList>

#include <chrono>
#include <functional>

class QWidget;
class WordBridge;
struct WorkReportValues;

// Makes the work report on a thread of its own and returns when it is done.
// Meanwhile the event loop runs: the windows repaint, the clocks tick and the
// wait notices stay up, but clicks, keys and close boxes of `windows` are held
// back, so that nothing the student does can change what the report reads
// (the print dialog, a window of its own, takes input as usual). The whole
// report ends within `bound`, not counting the time the print dialog is open.
// `first` runs on the report's thread before anything else (waiting for an
// office started ahead).
Status makeReportInBackground(WordBridge &word, WorkReportValues &values, std::chrono::milliseconds bound,
                              const QList<QWidget *> &windows, const std::function<void()> &first = {});
