#pragma once

#include "store/ResultsStore.h"

#include <algorithm>

// A results store held in memory, keeping to the store's promises: one
// attempt per id, newest first, a section's only when asked. Set `failing`
// to have every call fail as a store that lost its file or server would.
class MemoryResultsStore final : public ResultsStore {
public:
    Status add(const Attempt &attempt) override
    {
        if (failing)
            return Failure{QString(), QStringLiteral("сервер результатів не відповідає.")};
        const bool known = std::any_of(kept.cbegin(), kept.cend(),
                                       [&](const Attempt &a) { return a.id == attempt.id; });
        if (!known)
            kept.append(attempt);
        return {};
    }

    Result<QList<Attempt>> attempts(std::optional<int> section = std::nullopt) const override
    {
        if (failing)
            return Failure{QString(), QStringLiteral("сервер результатів не відповідає.")};
        QList<Attempt> chosen;
        for (const Attempt &a : kept) {
            if (!section || a.section == *section)
                chosen.append(a);
        }
        std::stable_sort(chosen.begin(), chosen.end(),
                         [](const Attempt &a, const Attempt &b) { return a.checkedAt > b.checkedAt; });
        return chosen;
    }

    QList<Attempt> kept; // in the order added
    bool failing = false;
};
