#include "sidewindows/TForm3.h"

#include "app/Forms.h"
#include "app/TForm1.h"

TForm3::TForm3(Forms &forms) : FormBase(forms.services(), Frame::Ordinary, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Form3"));
    resize(ClientWidth3, ClientHeight3);
    setEnabled(false);
}
