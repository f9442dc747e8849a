#include "ProgramFixture.h"

#include "Find.h"
#include "gui/main/MainWindow.h"

#include <QLineEdit>

void ProgramFixture::registerStudent(const QString &surname, const QString &name, const QString &patronymic)
{
    const MainWindow &main = program->mainWindow();
    Find::edit(main, "Edit1")->setText(surname);
    Find::edit(main, "Edit2")->setText(name);
    Find::edit(main, "Edit3")->setText(patronymic);
    QTest::mouseClick(Find::picture(main, "Image5"), Qt::LeftButton);
}
