#include "sidewindows/TForm9.h"

#include "app/Forms.h"
#include "app/TForm1.h"

TForm9::TForm9(Forms &forms) : FormBase(forms.services(), Frame::Ordinary, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Текст для читання й аналізу"));
}
