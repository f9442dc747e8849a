#include "sidewindows/TForm3.h"

#include "app/Forms.h"
#include "app/TForm1.h"

TForm3::TForm3(Forms &forms) : FormBase(forms.services(), Frame::Ordinary, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Form3"));
}
