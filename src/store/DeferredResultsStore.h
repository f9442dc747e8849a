#pragma once

#include "store/ResultsStore.h"

#include <functional>
#include <memory>
#include <utility>

// A store opened when first used, not at start: most launches are over
// before a check is kept, and the start need not wait for the SQL driver.
// A store that cannot be opened says so at each use, so the program's one
// message comes with the first check, where the student sees why. After
// each attempt kept, `afterAdd` runs (the program sends it on to a server).
class DeferredResultsStore : public ResultsStore {
public:
    using Opener = std::function<Result<std::unique_ptr<ResultsStore>>()>;

    explicit DeferredResultsStore(Opener open, std::function<void()> afterAdd = {})
        : m_open(std::move(open)), m_afterAdd(std::move(afterAdd))
    {
    }

    Status add(const Attempt &attempt) override
    {
        if (Status opened = open(); !opened)
            return opened;
        Status kept = m_store->add(attempt);
        if (kept && m_afterAdd)
            m_afterAdd();
        return kept;
    }

    Result<QList<Attempt>> attempts(std::optional<int> section = std::nullopt) const override
    {
        if (Status opened = open(); !opened)
            return opened.failure();
        return m_store->attempts(section);
    }

private:
    Status open() const
    {
        if (m_store)
            return {};
        Result<std::unique_ptr<ResultsStore>> opened = m_open();
        if (!opened)
            return opened.failure();
        m_store = std::move(opened).value();
        return {};
    }

    Opener m_open;
    std::function<void()> m_afterAdd;
    mutable std::unique_ptr<ResultsStore> m_store;
};
