#pragma once

#include "widgets/FormBase.h"

class Forms;
class QLabel;

struct StudentName {
    QString surname;
    QString name;
    QString patronymic;
};

// The answer sheet "Бланк відповідей".
class TForm5 : public FormBase {
    Q_OBJECT
public:
    explicit TForm5(Forms &forms);

    StudentName Student;
    int Points = 0;
    int SolvedCount = 0;
    int MaxPoints = 0;
    // The solved record as the last check of the sheet left it.
    QString CheckedSolvedMap;

    QLabel *Label95 = nullptr; // today's date

protected:
    void CloseAction() override;

private:
    Forms &m_forms;
};
