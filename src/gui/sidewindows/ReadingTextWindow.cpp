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
constexpr int MemoLeft = 40;
} // namespace

ReadingTextWindow::ReadingTextWindow(WindowServices &services, const ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::Ordinary, parent), m_state(state)
{
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Текст для читання й аналізу"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    QPalette rule = Panel2->palette();
    rule.setColor(QPalette::Window, rule.color(QPalette::ButtonText));
    Panel2->setPalette(rule);

    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(Fonts::timesNewRoman(16));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->document()->setDocumentMargin(8);
    // Read-only, yet the keyboard still scrolls and selects for copying.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    resize(929, 625);
}

void ReadingTextWindow::resizeEvent(QResizeEvent *event)
{
    WindowBase::resizeEvent(event);
    // The text takes whatever room the student gives the window.
    const int height = event->size().height();
    Panel1->setGeometry(1, 0, 41, height);
    Panel2->setGeometry(0, 0, 42, 2);
    Panel2->raise();
    Memo1->setGeometry(MemoLeft, 0, event->size().width() - MemoLeft, height);
}

void ReadingTextWindow::onShown()
{
    const TestRun &run = m_state.run;
    const QString file = readingTextFileFor(run.SectionNumber, run.CurrentTask);
    if (file.isEmpty())
        return;
    const TextLines lines = must(TextFile::read(m_services.content.root(), file));
    Memo1->setPlainText(lines.all().join(u'\n'));
}
