#include "mistakes/TForm6.h"

#include "app/Forms.h"
#include "app/TForm1.h"
#include "testing/TForm4.h"
#include "widgets/Controls.h"
#include "widgets/Fonts.h"

#include <QLabel>

TForm6::TForm6(Forms &forms) : FormBase(forms.services(), Frame::FullScreen, forms.form1.get()), m_forms(forms)
{
    setObjectName(QStringLiteral("TForm6"));
    setFixedSize(ClientWidth, 736);
    Label6 = Controls::label(this, "Label6", {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);
}

void TForm6::CloseAction()
{
    // Closing work on mistakes leads back into the test, not to the main window.
    m_forms.form4->show();
}
