#pragma once

#include <QWidget>

class QTextBrowser;

// The help page in a window of the program's own, for a desktop that has no
// viewer for it. Links inside the page move within it; links out of it go
// to the desktop.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent);

    // Shows `page` (an HTML file, Windows-1251 or UTF-8) from its start;
    // false when it cannot be read.
    bool showPage(const QString &page);
    QString shownPage() const { return m_page; }

private:
    QTextBrowser *m_browser = nullptr;
    QString m_page;
};
