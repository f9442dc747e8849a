#include "gui/sidewindows/BlankWindow.h"

BlankWindow::BlankWindow(WindowServices &services, QWidget *parent) : WindowBase(services, Frame::Ordinary, parent)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Form3"));
    resize(ClientWidth3, ClientHeight3);
    setEnabled(false);
}
