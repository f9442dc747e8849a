#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"

#include <QLineEdit>

void ProgramFixture::registerStudent(const QString &surname, const QString &name, const QString &patronymic)
{
    program->mainWindow().Edit1->setText(surname);
    program->mainWindow().Edit2->setText(name);
    program->mainWindow().Edit3->setText(patronymic);
    program->mainWindow().Image5Click();
}
