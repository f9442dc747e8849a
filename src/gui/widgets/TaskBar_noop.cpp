#include "gui/widgets/TaskBar.h"

namespace {

// X11 and Wayland have no request to hide a panel.
class NoTaskBar final : public TaskBar {
public:
    void hide() override {}
    void show() override {}
};

} // namespace

std::unique_ptr<TaskBar> TaskBar::forThisDesktop()
{
    return std::make_unique<NoTaskBar>();
}
