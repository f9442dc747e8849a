#pragma once

#include "widgets/FormBase.h"

class Forms;
class QLabel;

// Work on mistakes: the tasks answered wrongly, their pictures and theory.
class TForm6 : public FormBase {
    Q_OBJECT
public:
    explicit TForm6(Forms &forms);

    QLabel *Label6 = nullptr; // today's date

protected:
    void CloseAction() override;

private:
    Forms &m_forms;
};
