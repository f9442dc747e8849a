#include "gui/exam/TypedAnswerPanel.h"

#include "gui/widgets/Fonts.h"

#include <QLineEdit>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char panel[] = "Panel4";
constexpr char answerEdit[] = "Edit1";
} // namespace Names

constexpr QSize PanelSize(258, 48);

} // namespace

TypedAnswerPanel::TypedAnswerPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(Names::panel));
    resize(PanelSize);
    m_answerEdit = new QLineEdit(this);
    m_answerEdit->setObjectName(QLatin1String(Names::answerEdit));
    m_answerEdit->setFont(Fonts::tahoma(29));
    m_answerEdit->setGeometry(4, 2, 250, 43);
    m_answerEdit->setTextMargins(6, 0, 6, 0);
    m_answerEdit->setAccessibleName(QStringLiteral("Відповідь"));
    connect(m_answerEdit, &QLineEdit::textEdited, this, &TypedAnswerPanel::answerTyped);
}

void TypedAnswerPanel::startAnswer()
{
    m_answerEdit->clear();
    m_answerEdit->setFocus();
}

bool TypedAnswerPanel::isTyping() const
{
    return window()->focusWidget() == m_answerEdit;
}

QString TypedAnswerPanel::text() const
{
    return m_answerEdit->text();
}

void TypedAnswerPanel::restoreText(const QString &text)
{
    m_answerEdit->setText(text);
}
