#include "ProgramFixture.h"

#include "gui/frame/StartScale.h"
#include "gui/frame/WindowBase.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>

// The program started on 1280 × 720 logical pixels at 150 %, as a 1920 × 1080
// screen at that scale gives; the test platform draws a frame of 2 pixels.
class TestStartScale : public QObject {
    Q_OBJECT
public:
    explicit TestStartScale(ScreenFit::Shrink chosen) : m_chosen(chosen) {}

private Q_SLOTS:
    void windowsShrinkToFitTheScreen();

private:
    ScreenFit::Shrink m_chosen;
};

void TestStartScale::windowsShrinkToFitTheScreen()
{
    // 720 less the frame and a pixel, over 743, is 0.962; at 150 % a device
    // ratio of 1.44.
    QVERIFY2(qAbs(m_chosen.byQt - 0.96) < 1e-9, qPrintable(QString::number(m_chosen.byQt)));
    QCOMPARE(m_chosen.byFrame, 1.0);
    QVERIFY(qAbs(qApp->devicePixelRatio() - 1.44) < 1e-6);

    ProgramFixture fixture;
    fixture.start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (WindowBase *window : fixture.program->windows()) {
        if (window->size() != QSize(WindowBase::ClientWidth, WindowBase::ClientHeight))
            continue;
        window->show();
        ProgramFixture::settle();
        window->centre();
        // The windows keep their own size in their own pixels, and with
        // their frame they fit.
        QCOMPARE(window->size(), QSize(WindowBase::ClientWidth, WindowBase::ClientHeight));
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(window->objectName()));
        window->hide();
    }
}

int main(int argc, char **argv)
{
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": 1280, "height": 720,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.5}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qunsetenv("QT_SCALE_FACTOR");
    ScreenFit::Shrink chosen;
    const std::unique_ptr<QApplication> app = startScaledApplication(argc, argv, chosen);
    TestStartScale test(chosen);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startscale.moc"
