#pragma once

#include "widgets/FormBase.h"

class Forms;

// The picture window: the short text that three tasks of the control test ask about.
class TForm8 : public FormBase {
    Q_OBJECT
public:
    explicit TForm8(Forms &forms);

private:
    Forms &m_forms;
};
