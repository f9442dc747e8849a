#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Runs an action when a call outlives its bound, on a thread of its own: the
// office process ends the office group with it, and the pending UNO call then
// fails at once because the connection is gone.
class OfficeWatchdog {
public:
    explicit OfficeWatchdog(std::function<void()> onExpiry);
    ~OfficeWatchdog();

    OfficeWatchdog(const OfficeWatchdog &) = delete;
    OfficeWatchdog &operator=(const OfficeWatchdog &) = delete;

    void arm(std::chrono::milliseconds bound);

    // Whether it fired since arm(). Once this returns, the expiry action is
    // not running and will not run.
    bool disarm();

private:
    using Clock = std::chrono::steady_clock;

    void run();

    std::function<void()> m_onExpiry;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Clock::time_point> m_deadline;
    bool m_fired = false;
    bool m_stop = false;
    std::thread m_thread; // last: it starts running in the constructor
};
