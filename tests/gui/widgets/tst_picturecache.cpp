#include "FixturePack.h"

#include "gui/widgets/PictureCache.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

class TestPictureCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesPicturesCutShort_data();
    void refusesPicturesCutShort();
    void holdsNoMoreThanItsBound();
    void picksThePictureForTheScreen_data();
    void picksThePictureForTheScreen();
    void doubleSizeName_data();
    void doubleSizeName();
};

namespace {

QByteArray encoded(const char *format, QSize size = {120, 80}, QColor colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

void TestPictureCache::refusesPicturesCutShort_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("cut");
    for (const char *format : {"jpg", "gif", "png"}) {
        QTest::addRow("%s whole", format) << QByteArray(format) << false;
        QTest::addRow("%s cut short", format) << QByteArray(format) << true;
    }
}

// Half a picture is not shown as if it were the picture.
void TestPictureCache::refusesPicturesCutShort()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, cut);
    FixturePack pack;
    // Qt writes no GIF; the test pack has one made by the pack builder.
    QByteArray bytes = format == "gif" ? pack.bytes(QStringLiteral("pict/sqr-empty.gif")) : encoded(format.constData());
    QVERIFY(!bytes.isEmpty());
    if (cut)
        bytes.truncate(bytes.size() * 2 / 3);
    const QString name = QStringLiteral("pict/probe.") + QString::fromLatin1(format);
    pack.write(name, bytes);
    const ContentRoot root(pack.path());
    PictureCache cache(root);
    const Result<QPixmap> loaded = cache.load(QStringLiteral("pict\\probe.") + QString::fromLatin1(format));
    QCOMPARE(loaded.ok(), !cut);
    if (cut)
        QVERIFY2(loaded.failure().text().contains(QStringLiteral("не вдалося прочитати")),
                 qPrintable(loaded.failure().text()));
}

void TestPictureCache::holdsNoMoreThanItsBound()
{
    FixturePack pack;
    const ContentRoot root(pack.path());
    const qint64 onePicture = 400LL * 300 * 4;
    PictureCache cache(root, 2 * onePicture + 1);
    for (int i = 0; i < 5; ++i) {
        pack.write(QStringLiteral("pict/big%1.png").arg(i), encoded("png", {400, 300}));
        QVERIFY(cache.load(QStringLiteral("pict\\big%1.png").arg(i)).ok());
        QVERIFY(cache.bytesHeld() <= 2 * onePicture + 1);
    }
    QCOMPARE(cache.bytesHeld(), 2 * onePicture);
}

void TestPictureCache::picksThePictureForTheScreen_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QByteArray>("twin");
    QTest::addColumn<QSize>("devicePixels");
    QTest::addColumn<bool>("fromTwin");

    const QByteArray sharp = encoded("png", {200, 120}, Qt::darkRed);
    QByteArray broken = sharp;
    broken.truncate(broken.size() / 2);
    QTest::newRow("an ordinary screen leaves the twin") << 1.0 << sharp << QSize(100, 60) << false;
    QTest::newRow("a double screen takes the twin") << 2.0 << sharp << QSize(200, 120) << true;
    QTest::newRow("150 % resamples the twin") << 1.5 << sharp << QSize(150, 90) << true;
    QTest::newRow("a double screen and no twin") << 2.0 << QByteArray() << QSize(100, 60) << false;
    QTest::newRow("a twin cut short gives way") << 2.0 << broken << QSize(100, 60) << false;
    QTest::newRow("a twin no bigger is no twin")
        << 2.0 << encoded("png", {100, 60}, Qt::darkRed) << QSize(100, 60) << false;
    QTest::newRow("shrunk windows resample the picture") << 0.9 << sharp << QSize(90, 54) << false;
}

// Whatever it is drawn from, a picture takes its ordinary place in the window.
void TestPictureCache::picksThePictureForTheScreen()
{
    QFETCH(qreal, ratio);
    QFETCH(QByteArray, twin);
    QFETCH(QSize, devicePixels);
    QFETCH(bool, fromTwin);
    FixturePack pack;
    pack.write(QStringLiteral("sourcer/1/a_9.png"), encoded("png", {100, 60}));
    if (!twin.isEmpty())
        pack.write(QStringLiteral("sourcer/1/a_9@2x.png"), twin);
    const ContentRoot root(pack.path());
    PictureCache cache(root, PictureCache::DefaultBound, ratio);
    const Result<QPixmap> loaded = cache.load(QStringLiteral("sourcer\\1\\a_9.png"));
    QVERIFY(loaded.ok());
    const QPixmap &pixmap = loaded.value();
    QCOMPARE(pixmap.size(), devicePixels);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(100, 60));
    QCOMPARE(pixmap.toImage().pixelColor(devicePixels.width() / 2, devicePixels.height() / 2),
             QColor(fromTwin ? Qt::darkRed : Qt::darkCyan));
    // Asked again, the same picture comes from the cache.
    QCOMPARE(cache.load(QStringLiteral("sourcer\\1\\a_9.png")).value().cacheKey(), pixmap.cacheKey());
}

void TestPictureCache::doubleSizeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("twin");
    QTest::newRow("task picture") << QStringLiteral("3\\a_7.jpg") << QStringLiteral("3\\a_7@2x.jpg");
    QTest::newRow("a space in the name") << QStringLiteral("pict\\икон_роздили 2.jpg")
                                         << QStringLiteral("pict\\икон_роздили 2@2x.jpg");
    QTest::newRow("a dot only in the folder") << QStringLiteral("old.v\\a_1") << QStringLiteral("old.v\\a_1@2x");
}

void TestPictureCache::doubleSizeName()
{
    QFETCH(QString, name);
    QFETCH(QString, twin);
    QCOMPARE(PictureCache::doubleSizeName(name), twin);
}

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
