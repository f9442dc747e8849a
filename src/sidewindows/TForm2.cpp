#include "sidewindows/TForm2.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"

#include <QLabel>

TForm2::TForm2(Forms &forms) : FormBase(forms.services(), Frame::FullScreen, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm2"));
    Label1 = Controls::label(this, "Label1", {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);
}

void TForm2::CloseAction() {}
