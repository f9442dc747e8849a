#pragma once

#include "widgets/FormBase.h"

class Forms;

// The reading-text window "Текст для читання й аналізу".
class TForm9 : public FormBase {
    Q_OBJECT
public:
    explicit TForm9(Forms &forms);

private:
    Forms &m_forms;
};
