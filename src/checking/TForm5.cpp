#include "checking/TForm5.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"

#include <QLabel>

TForm5::TForm5(Forms &forms)
    : FormBase(forms.services(), Frame::FullScreenWithMinimize, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Бланк відповідей"));
    Label95 = Controls::label(this, "Label95", {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);
}

void TForm5::CloseAction()
{
    m_forms.form1->ResetSolvedMap();
}
