#pragma once

#include "widgets/FormBase.h"

class Forms;

// The blank window: created with the others and never shown.
class TForm3 : public FormBase {
    Q_OBJECT
public:
    explicit TForm3(Forms &forms);

private:
    Forms &m_forms;
};
