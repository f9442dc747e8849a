#include "gui/widgets/InterfaceArt.h"

#include <QImage>
#include <QTest>

class TestInterfaceArt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonsAreDrawnAtTheScreensRatio_data();
    void buttonsAreDrawnAtTheScreensRatio();
};

namespace {

// Some 2 × 2 block of device pixels holds more than one colour: a picture
// merely enlarged from ordinary pixels would have none.
bool hasFinerDetailThanDoubledPixels(const QImage &image)
{
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                return true;
        }
    return false;
}

} // namespace

void TestInterfaceArt::buttonsAreDrawnAtTheScreensRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("devicePixels");
    QTest::newRow("ordinary screen") << 1.0 << QSize(150, 36);
    QTest::newRow("150 %") << 1.5 << QSize(225, 54);
    QTest::newRow("200 %") << 2.0 << QSize(300, 72);
    QTest::newRow("shrunk windows") << 0.95 << QSize(143, 34);
}

void TestInterfaceArt::buttonsAreDrawnAtTheScreensRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, devicePixels);
    const QSize logical(150, 36);
    const QPixmap drawn = InterfaceArt::button(QStringLiteral("Далі"), logical, ratio);
    QCOMPARE(drawn.size(), devicePixels);
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    // Within a pixel: below ratio 1 whole device pixels cannot always make
    // the logical size exactly.
    QVERIFY(qAbs(drawn.deviceIndependentSize().width() - logical.width()) < 1);
    QVERIFY(qAbs(drawn.deviceIndependentSize().height() - logical.height()) < 1);

    // The same button at every ratio: its shape fills the picture, the
    // rounded corners stay clear and the caption is white on the blue.
    const QImage image = drawn.toImage();
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, 2)), 255);
    bool white = false;
    for (int x = 0; x < image.width() && !white; ++x)
        white = qGray(image.pixel(x, image.height() / 2)) > 230;
    QVERIFY(white);
    if (ratio >= 2)
        QVERIFY(hasFinerDetailThanDoubledPixels(image));
}

QTEST_MAIN(TestInterfaceArt)
#include "tst_interfaceart.moc"
