#pragma once

#include <functional>
#include <memory>
#include <utility>

// A window made the first time the program needs it, not at start: most
// launches never open most windows, and each costs the start its controls
// and their fonts. Making it runs `onMade` once (placing and wiring it), so
// a window behaves the same whenever it is made.
template<typename Window>
class MadeWhenNeeded {
public:
    MadeWhenNeeded() = default;
    MadeWhenNeeded(std::function<std::unique_ptr<Window>()> make, std::function<void(Window &)> onMade)
        : m_make(std::move(make)), m_onMade(std::move(onMade))
    {
    }

    Window &operator*() const { return *get(); }
    Window *operator->() const { return get(); }
    Window *get() const
    {
        if (!m_window && m_make) {
            m_window = m_make();
            if (m_onMade)
                m_onMade(*m_window);
        }
        return m_window.get();
    }
    // Nothing when the window was not needed yet.
    Window *ifMade() const { return m_window.get(); }
    void reset() { m_window.reset(); }

private:
    std::function<std::unique_ptr<Window>()> m_make;
    std::function<void(Window &)> m_onMade;
    mutable std::unique_ptr<Window> m_window;
};
