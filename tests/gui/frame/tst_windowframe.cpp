#include "ProgramFixture.h"

#include "gui/frame/WindowBase.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryFile>

// A screen wide enough for the windows but not tall enough.
class TestWindowFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheCaptionOnAScreenTooLow();
};

// The full-screen windows cannot be moved by hand, so a window taller than
// the free area must not put its caption above the screen; across, where it
// fits, it stays centred.
void TestWindowFrame::keepsTheCaptionOnAScreenTooLow()
{
    ProgramFixture fixture;
    fixture.start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1100, 700));
    int fullScreen = 0;
    for (WindowBase *window : fixture.program->windows()) {
        if (window->size() != QSize(WindowBase::ClientWidth, WindowBase::ClientHeight))
            continue;
        ++fullScreen;
        window->show();
        ProgramFixture::settle();
        window->centre();
        const QRect outer = window->frameGeometry();
        QVERIFY2(outer.top() == area.top(), qPrintable(window->objectName()));
        QCOMPARE(outer.left() - area.left(), area.right() - outer.right());
        window->hide();
    }
    QVERIFY(fullScreen > 0);
}

int main(int argc, char **argv)
{
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [{"name": "low", "x": 0, "y": 0, "width": 1100, "height": 700,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestWindowFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowframe.moc"
