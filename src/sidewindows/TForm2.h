#pragma once

#include "widgets/FormBase.h"

class Forms;
class QLabel;

// The film window.
class TForm2 : public FormBase {
    Q_OBJECT
public:
    explicit TForm2(Forms &forms);

    QLabel *Label1 = nullptr; // today's date

protected:
    void CloseAction() override;

private:
    Forms &m_forms;
};
