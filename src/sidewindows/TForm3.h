#pragma once

#include "widgets/FormBase.h"

class Forms;

// The blank window: created with the others and never shown.
class TForm3 : public FormBase {
    Q_OBJECT
public:
    explicit TForm3(Forms &forms);

    static constexpr int ClientWidth3 = 1024;
    static constexpr int ClientHeight3 = 768;

private:
    [[maybe_unused]] Forms &m_forms;
};
