#include "Find.h"
#include "ProgramFixture.h"

#include "core/text/Cp1251.h"
#include "gui/main/MainWindow.h"
#include "gui/sidewindows/HelpWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QFile>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextDocumentFragment>

// "Допомога" never does nothing: the desktop's viewer, else a window of the
// program's own, else a message.
class TestHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpPage_data();
    void helpPage();
    void pageNamesWhatTheScreenShows_data();
    void pageNamesWhatTheScreenShows();
    void pageNamesOnlyButtonsOnTheScreen();
};

namespace {

// The help page the demo pack carries.
QString demoHelpPage()
{
    QFile file(QStringLiteral(ZNO_DEMO_HELP_PAGE));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The texts of every element of the page that opens with `tag`.
QStringList textsOf(const QString &page, const QString &tag)
{
    QStringList texts;
    const QString close = tag.startsWith(QStringLiteral("<kbd")) ? QStringLiteral("</kbd>") : QStringLiteral("</span>");
    for (qsizetype at = page.indexOf(tag); at >= 0; at = page.indexOf(tag, at + 1)) {
        const qsizetype start = at + tag.size();
        const QString html = page.mid(start, page.indexOf(close, start) - start);
        texts.append(QTextDocumentFragment::fromHtml(html).toPlainText().simplified());
    }
    return texts;
}

// The captions of the buttons the windows draw.
const QStringList ScreenButtons{QStringLiteral("Зареєструватися"),
                                QStringLiteral("Роздрукувати звіт"),
                                QStringLiteral("Фільм про ЗНО"),
                                QStringLiteral("Допомога"),
                                QStringLiteral("Про авторів"),
                                QStringLiteral("Вихід"),
                                QStringLiteral("< Попереднє питання"),
                                QStringLiteral("Наступне питання >"),
                                QStringLiteral("Закінчити тестування"),
                                QStringLiteral("Текст для читання"),
                                QStringLiteral("Робота над помилками"),
                                QStringLiteral("До головного вікна"),
                                QStringLiteral("Виправити помилки"),
                                QStringLiteral("Повторити перегляд"),
                                QStringLiteral("Показати правильні відповіді"),
                                QStringLiteral("Сховати правильні відповіді"),
                                QStringLiteral("Мої результати"),
                                QStringLiteral("Експорт у CSV")};

} // namespace

void TestHelp::helpPage_data()
{
    QTest::addColumn<QByteArray>("viewer"); // a script standing in for xdg-open; empty: none installed
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<bool>("ownWindow");
    QTest::addColumn<QString>("message");
    QTest::newRow("the desktop shows it") << QByteArray("#!/bin/sh\nexit 0\n") << true << false << QString();
    QTest::newRow("no viewer for the page") << QByteArray("#!/bin/sh\nexit 3\n") << true << true << QString();
    QTest::newRow("no xdg-open at all") << QByteArray() << true << true << QString();
    QTest::newRow("no help page") << QByteArray("#!/bin/sh\nexit 0\n") << false << false
                                  << QStringLiteral("Довідку не відкрито");
}

void TestHelp::helpPage()
{
    QFETCH(QByteArray, viewer);
    QFETCH(bool, withPage);
    QFETCH(bool, ownWindow);
    QFETCH(QString, message);

    ProgramFixture fx;
    fx.pack.write(QStringLiteral("sourcer/help.htm"),
                  *Cp1251::encode(QStringLiteral("<html><body><a href=\"#end\">Реєстрація</a><p>Довідка для учня."
                                                 "</p><a name=\"end\">Кінець</a></body></html>")));
    if (!withPage)
        fx.pack.remove(QStringLiteral("sourcer/help.htm"));
    const QString script = fx.pack.file(QStringLiteral("viewer.sh"));
    if (!viewer.isEmpty()) {
        fx.pack.write(QStringLiteral("viewer.sh"), viewer);
        QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    }
    fx.program->setPageViewer(viewer.isEmpty() ? QStringLiteral("/nonexistent/xdg-open") : script);
    fx.start();

    PictureImage *helpButton = Find::picture(fx.program->mainWindow(), "Image8");
    QTest::mouseClick(helpButton, Qt::LeftButton, Qt::NoModifier, helpButton->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(ownWindow ? fx.program->helpWindow() != nullptr : true, 5000);
    QTest::qWait(300); // a viewer that ends well shows nothing of ours afterwards either

    QCOMPARE(fx.program->helpWindow() != nullptr, ownWindow);
    if (ownWindow) {
        HelpWindow &help = *fx.program->helpWindow();
        QVERIFY(help.isVisible());
        const QString text = help.findChild<QTextBrowser *>(QStringLiteral("HelpText"))->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Довідка для учня.")), qPrintable(text));
    }
    QCOMPARE(fx.log->errors.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(fx.log->errors.constFirst().contains(message), qPrintable(fx.log->errors.constFirst()));
}

void TestHelp::pageNamesWhatTheScreenShows_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    for (const QString &caption : ScreenButtons)
        QTest::addRow("button %s", qPrintable(caption)) << QStringLiteral("<span class=\"button\">") << caption;
    for (const char16_t *key : {u"Tab", u"Shift+Tab", u"Enter",   u"Пробіл",    u"А",          u"Б",  u"В",  u"Г",
                                u"Д",   u"1",         u"2",       u"3",         u"4",          u"5",  u"↑",  u"↓",
                                u"←",   u"→",         u"Page Up", u"Page Down", u"Ctrl+Enter", u"F2", u"Esc"})
        QTest::addRow("key %s", qPrintable(QString::fromUtf16(key)))
            << QStringLiteral("<kbd>") << QString::fromUtf16(key);
}

void TestHelp::pageNamesWhatTheScreenShows()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    const QString page = demoHelpPage();
    QVERIFY(!page.isEmpty());
    QVERIFY2(textsOf(page, tag).contains(name), qPrintable(textsOf(page, tag).join(u'|')));
}

void TestHelp::pageNamesOnlyButtonsOnTheScreen()
{
    const QStringList named = textsOf(demoHelpPage(), QStringLiteral("<span class=\"button\">"));
    QVERIFY(!named.isEmpty());
    for (const QString &name : named)
        QVERIFY2(ScreenButtons.contains(name), qPrintable(name));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
