#include "Find.h"
#include "ProgramFixture.h"

#include "core/text/Cp1251.h"
#include "gui/main/MainWindow.h"
#include "gui/sidewindows/HelpWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QFile>
#include <QSignalSpy>
#include <QTextBrowser>

// "Допомога" never does nothing: the desktop's viewer, else a window of the
// program's own, else a message.
class TestHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpPage_data();
    void helpPage();
};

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

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
