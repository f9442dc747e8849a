#pragma once

#include "core/content/Failure.h"
#include "store/Attempt.h"

#include <QList>

#include <optional>

// Where the results of every check are kept: a file of the student's own, or
// a school's server. A store that fails reports it; the test goes on.
class ResultsStore {
public:
    virtual ~ResultsStore() = default;

    // Keeps the attempt; an attempt whose id is already kept is kept once.
    virtual Status add(const Attempt &attempt) = 0;
    // Newest first; with a section, that section's only.
    virtual Result<QList<Attempt>> attempts(std::optional<int> section = std::nullopt) const = 0;
    // Sends what waits for a school's server; the program calls it at start
    // and on a timer. A store with no server has nothing to send.
    virtual Status sendPending() { return {}; }
};
