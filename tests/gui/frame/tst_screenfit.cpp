#include "gui/frame/ScreenFit.h"
#include "gui/frame/WindowBase.h"

#include <QTest>

#include <cmath>

class TestScreenFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shrinkFactor_data();
    void shrinkFactor();
    void measuresTheFrameOnlyNearTheWindowsSize_data();
    void measuresTheFrameOnlyNearTheWindowsSize();
};

namespace {

const QSize Client(WindowBase::ClientWidth, WindowBase::ClientHeight);
// What openbox puts around a window on a screen of ratio 1.
const QMargins Openbox(1, 21, 1, 4);

} // namespace

void TestScreenFit::shrinkFactor_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<qreal>("deviceRatio");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<qreal>("byQt");
    QTest::addColumn<qreal>("byFrame");

    QTest::newRow("a wide desktop keeps the windows as they are") << QSize(1920, 1040) << 1.0 << Openbox << 1.0 << 1.0;
    QTest::newRow("a window and its frame that just fit") << QSize(1021, 769) << 1.0 << Openbox << 1.0 << 1.0;
    // Below one device pixel per logical pixel the frames shrink the windows.
    QTest::newRow("a pixel short in height") << QSize(1021, 768) << 1.0 << Openbox << 1.0 << 0.99;
    QTest::newRow("1366 x 768 with a panel") << QSize(1366, 736) << 1.0 << Openbox << 1.0 << 0.95;
    QTest::newRow("1280 x 720") << QSize(1280, 720) << 1.0 << Openbox << 1.0 << 0.93;
    QTest::newRow("1280 x 720 with no window manager") << QSize(1280, 720) << 1.0 << QMargins() << 1.0 << 0.96;
    // 1920 × 1080 at 150 %: 1280 × 720 logical, a 48-pixel panel, the frame a
    // third thinner in logical pixels. The device ratio that results, 1.35,
    // is kept to hundredths.
    QTest::newRow("1920 x 1080 at 150 %") << QSize(1280, 688) << 1.5 << QMargins(1, 14, 1, 3) << 0.9 << 1.0;
    QTest::newRow("2560 x 1440 at 200 % with a panel")
        << QSize(1280, 696) << 2.0 << QMargins(1, 11, 1, 2) << 0.915 << 1.0;
    QTest::newRow("2560 x 1600 at 200 % fits") << QSize(1280, 776) << 2.0 << QMargins(1, 11, 1, 2) << 1.0 << 1.0;
    // Qt down to one device pixel per logical pixel, the frames the rest of
    // the way to a device ratio of 0.95.
    QTest::newRow("1366 x 768 at 125 %") << QSize(1093, 589) << 1.25 << QMargins(1, 17, 1, 3) << 0.8 << 0.95;
    QTest::newRow("a screen too narrow") << QSize(1000, 900) << 1.0 << Openbox << 1.0 << 0.97;
    QTest::newRow("a screen too small to read at any fitting size") << QSize(320, 240) << 1.0 << Openbox << 1.0 << 0.5;
    QTest::newRow("no screen to measure") << QSize() << 1.0 << QMargins() << 1.0 << 1.0;
}

void TestScreenFit::shrinkFactor()
{
    QFETCH(QSize, available);
    QFETCH(qreal, deviceRatio);
    QFETCH(QMargins, frame);
    QFETCH(qreal, byQt);
    QFETCH(qreal, byFrame);
    const ScreenFit::Shrink found = ScreenFit::shrink({available, deviceRatio, frame}, Client);
    QVERIFY2(qAbs(found.byQt - byQt) < 1e-6 && qAbs(found.byFrame - byFrame) < 1e-6,
             qPrintable(QStringLiteral("%1, %2").arg(found.byQt, 0, 'g', 12).arg(found.byFrame, 0, 'g', 12)));
    // Unless the smallest readable size stopped the shrinking, the shrunk
    // window and its frame fit, rounded up to device pixels.
    if (found.total() < 1 && found.total() > 0.5) {
        const auto deviceSize = [&](int logical) { return std::ceil(logical * found.total() * deviceRatio); };
        QVERIFY(deviceSize(Client.width()) + (frame.left() + frame.right()) * deviceRatio
                <= available.width() * deviceRatio);
        QVERIFY(deviceSize(Client.height()) + (frame.top() + frame.bottom()) * deviceRatio
                <= available.height() * deviceRatio);
    }
}

void TestScreenFit::measuresTheFrameOnlyNearTheWindowsSize_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<bool>("mayNeed");
    QTest::newRow("1920 x 1040") << QSize(1920, 1040) << false;
    QTest::newRow("1366 x 736") << QSize(1366, 736) << true;
    QTest::newRow("tall but narrow") << QSize(1050, 1200) << true;
    QTest::newRow("no screen") << QSize() << false;
}

void TestScreenFit::measuresTheFrameOnlyNearTheWindowsSize()
{
    QFETCH(QSize, available);
    QFETCH(bool, mayNeed);
    QCOMPARE(ScreenFit::mayNeedShrinking(available, Client), mayNeed);
}

QTEST_GUILESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
