#include "gui/sidewindows/HelpWindow.h"

#include "core/text/ContentText.h"

#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Допомога при роботі"));
    resize(820, 640);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Escape closes it like the other windows beside the test.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

bool HelpWindow::showPage(const QString &page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_page = page;
    // Pictures and other pages the help names lie beside it.
    m_browser->setSearchPaths({QFileInfo(page).absolutePath()});
    m_browser->setHtml(ContentText::decode(file.readAll()));
    m_browser->moveCursor(QTextCursor::Start);
    if (!isVisible() && parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    return true;
}
