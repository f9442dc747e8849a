#include "gui/widgets/MessageService.h"

#include <QMessageBox>
#include <QPushButton>

void QtMessageService::inform(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtMessageService::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Помилка"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtMessageService::askYesNo(QWidget *parent, const QString &caption, const QString &text, int height)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Так"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ні"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.setMinimumHeight(height);
    return box.exec() == QMessageBox::Yes;
}
