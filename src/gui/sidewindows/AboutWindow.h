#pragma once

#include "gui/frame/WindowBase.h"

#include <array>

class QLabel;

// The about window "Про авторів": four groups of credits, each a heading and
// one or two entries of a name line and a description. What they say comes
// from the content pack each time the window is shown.
class AboutWindow : public WindowBase {
    Q_OBJECT
public:
    AboutWindow(WindowServices &services, QWidget *parent);

    static constexpr int ClientWidth7 = 459;
    static constexpr int ClientHeight7 = 419;

    // The credits as the pack names them, into the labels.
    void onShown() override;

private:
    struct Group {
        QLabel *heading = nullptr;
        QList<QPair<QLabel *, QLabel *>> entries; // name line, description
    };
    // In reading order: Label1 heading, Label2 name, Label3 description,
    // Label4 heading …
    std::array<Group, 4> m_groups;
};
