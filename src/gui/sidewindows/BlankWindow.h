#pragma once

#include "gui/frame/WindowBase.h"

class Forms;

// The blank window: created with the others and never shown.
class BlankWindow : public WindowBase {
    Q_OBJECT
public:
    explicit BlankWindow(Forms &forms);

    static constexpr int ClientWidth3 = 1024;
    static constexpr int ClientHeight3 = 768;

private:
    [[maybe_unused]] Forms &m_forms;
};
