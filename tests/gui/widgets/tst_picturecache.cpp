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
};

namespace {

QByteArray encoded(const char *format, QSize size = {120, 80})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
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

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
