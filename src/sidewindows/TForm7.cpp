#include "sidewindows/TForm7.h"

#include "app/Forms.h"
#include "app/TForm1.h"

TForm7::TForm7(Forms &forms) : FormBase(forms.services(), Frame::Ordinary, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Про авторів"));
}
