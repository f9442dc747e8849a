#include "gui/sidewindows/BlankWindow.h"

#include "gui/Forms.h"
#include "gui/main/MainWindow.h"

BlankWindow::BlankWindow(Forms &forms) : WindowBase(forms.services(), Frame::Ordinary, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Form3"));
    resize(ClientWidth3, ClientHeight3);
    setEnabled(false);
}
