#include "sidewindows/TForm8.h"

#include "app/Forms.h"
#include "app/TForm1.h"

TForm8::TForm8(Forms &forms) : FormBase(forms.services(), Frame::Ordinary, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QString());
}
