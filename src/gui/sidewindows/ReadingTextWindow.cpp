#include "gui/sidewindows/ReadingTextWindow.h"

#include "core/content/TextFile.h"
#include "core/exam/OpenTasks.h"
#include "core/content/ContentFiles.h"
#include "core/state/ProgramState.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QResizeEvent>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char text[] = "Memo1";
constexpr char margin[] = "Panel1";
constexpr char rule[] = "Panel2";
} // namespace Names

constexpr int MemoLeft = 40;

} // namespace

ReadingTextWindow::ReadingTextWindow(WindowServices &services, const ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::Ordinary, parent), m_state(state)
{
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Текст для читання й аналізу"));
    setClosedByEscape(true);

    m_margin = new QWidget(this);
    m_margin->setObjectName(QLatin1String(Names::margin));
    m_margin->setAutoFillBackground(true);
    QPalette white = m_margin->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_margin->setPalette(white);

    m_rule = new QWidget(this);
    m_rule->setObjectName(QLatin1String(Names::rule));
    m_rule->setAutoFillBackground(true);
    QPalette rule = m_rule->palette();
    rule.setColor(QPalette::Window, rule.color(QPalette::ButtonText));
    m_rule->setPalette(rule);

    // Until a text is read the memo shows its own name, as the form has it.
    m_text = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    m_text->setObjectName(QLatin1String(Names::text));
    m_text->setReadOnly(true);
    m_text->setFont(Fonts::timesNewRoman(16));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->document()->setDocumentMargin(8);
    // Read-only, yet the keyboard still scrolls and selects for copying.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    resize(929, 625);
}

void ReadingTextWindow::resizeEvent(QResizeEvent *event)
{
    WindowBase::resizeEvent(event);
    // The text takes whatever room the student gives the window.
    const int height = event->size().height();
    m_margin->setGeometry(1, 0, 41, height);
    m_rule->setGeometry(0, 0, 42, 2);
    m_rule->raise();
    m_text->setGeometry(MemoLeft, 0, event->size().width() - MemoLeft, height);
}

void ReadingTextWindow::onShown()
{
    const TestRun &run = m_state.run;
    const QString file = readingTextFileFor(run.SectionNumber, run.CurrentTask);
    if (file.isEmpty())
        return;
    const TextLines lines = must(TextFile::read(m_services.content.root(), file));
    m_text->setPlainText(lines.all().join(u'\n'));
}
