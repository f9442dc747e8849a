#pragma once

#include <memory>

// The desktop's task bar, hidden while the program runs. On Windows it is the
// window of class "Shell_TrayWnd"; a desktop without one, or one that does
// not let a program hide it, leaves it alone and the program runs on.
class TaskBar {
public:
    virtual ~TaskBar() = default;
    virtual void hide() = 0;
    virtual void show() = 0;

    static std::unique_ptr<TaskBar> forThisDesktop();
};
