#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"

#include <QLineEdit>

void ProgramFixture::registerStudent(const QString &surname, const QString &name, const QString &patronymic)
{
    forms->form1->Edit1->setText(surname);
    forms->form1->Edit2->setText(name);
    forms->form1->Edit3->setText(patronymic);
    forms->form1->Image5Click();
}
