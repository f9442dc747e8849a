#include "office/OfficeWatchdog.h"

OfficeWatchdog::OfficeWatchdog(std::function<void()> onExpiry)
    : m_onExpiry(std::move(onExpiry)), m_thread([this] { run(); })
{
}

OfficeWatchdog::~OfficeWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void OfficeWatchdog::arm(std::chrono::milliseconds bound)
{
    std::lock_guard lock(m_mutex);
    m_deadline = Clock::now() + bound;
    m_fired = false;
    m_wake.notify_all();
}

bool OfficeWatchdog::disarm()
{
    std::lock_guard lock(m_mutex);
    m_deadline.reset();
    return m_fired;
}

void OfficeWatchdog::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_deadline) {
            m_wake.wait(lock);
        } else if (Clock::now() >= *m_deadline) {
            m_deadline.reset();
            m_fired = true;
            m_onExpiry();
        } else {
            m_wake.wait_until(lock, *m_deadline);
        }
    }
}
