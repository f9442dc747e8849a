#pragma once

#include "gui/frame/WindowBase.h"

// The blank window: created with the others and never shown.
class BlankWindow : public WindowBase {
    Q_OBJECT
public:
    BlankWindow(WindowServices &services, QWidget *parent);

    static constexpr int ClientWidth3 = 1024;
    static constexpr int ClientHeight3 = 768;
};
