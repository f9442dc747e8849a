#pragma once

#include "widgets/FormBase.h"

class Forms;

// The about window "Про авторів".
class TForm7 : public FormBase {
    Q_OBJECT
public:
    explicit TForm7(Forms &forms);

private:
    Forms &m_forms;
};
