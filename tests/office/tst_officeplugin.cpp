#include "core/report/WordBridge.h"
#include "gui/report/OfficeLoader.h"

#include <QProcess>
#include <QTest>

// The program reaches LibreOffice only through the plugin, loaded on the
// first report, so that it starts where LibreOffice is not installed.
class TestOfficePlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programDoesNotLinkTheOffice();
    void missingPluginIsToldNotThrown();
    void pluginMakesAWorkingBridge();
};

void TestOfficePlugin::programDoesNotLinkTheOffice()
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(ZNO_PROGRAM_FILE)});
    QVERIFY(readelf.waitForFinished(10000));
    const QString needed = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    QVERIFY2(needed.contains(QStringLiteral("libQt6Widgets")), qPrintable(needed));
    QVERIFY2(!needed.contains(QStringLiteral("libuno")), qPrintable(needed));
}

void TestOfficePlugin::missingPluginIsToldNotThrown()
{
    qputenv("ZNO_OFFICE_PLUGIN", "/nonexistent/zno-office.so");
    QString whyNot;
    QVERIFY(!loadOfficeBridge(&whyNot));
    QVERIFY(!whyNot.isEmpty());
    qunsetenv("ZNO_OFFICE_PLUGIN");
}

void TestOfficePlugin::pluginMakesAWorkingBridge()
{
    qputenv("ZNO_OFFICE_PLUGIN", ZNO_OFFICE_PLUGIN_FILE);
    QString whyNot;
    std::unique_ptr<WordBridge> word = loadOfficeBridge(&whyNot);
    qunsetenv("ZNO_OFFICE_PLUGIN");
    QVERIFY2(word, qPrintable(whyNot));
    QVERIFY(word->StartWord());
    QVERIFY(word->SetWordVisible(false));
    QVERIFY(!word->OpenDocument(QStringLiteral("/nonexistent/zvit.doc")));
    QVERIFY(word->QuitWord());
}

QTEST_MAIN(TestOfficePlugin)
#include "tst_officeplugin.moc"
