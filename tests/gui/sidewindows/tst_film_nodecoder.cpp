#include "FilmWatch.h"
#include "Find.h"

// A machine without gstreamer1.0-libav: GStreamer finds no decoder for the
// XviD picture, plays the sound alone and reports no error at all.
class TestFilmNoDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void saysWhichPackageIsMissing();
};

void TestFilmNoDecoder::initTestCase()
{
    // Read when the first player starts GStreamer, which has not happened yet.
    qputenv("GST_PLUGIN_FEATURE_RANK", "avdec_mpeg4:NONE");
}

void TestFilmNoDecoder::saysWhichPackageIsMissing()
{
    ProgramFixture fx;
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QMediaPlayer *player = Find::control<QMediaPlayer>(*film, "MP");

    QTRY_COMPARE_WITH_TIMEOUT(fx.log->errors.size(), 1, 10000);
    const QString said = fx.log->errors.constFirst();
    QVERIFY2(said.contains(QStringLiteral("gstreamer1.0-libav")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("sourcer\\film-XVid.avi")), qPrintable(said));
    QVERIFY(!player->hasVideo());
    QVERIFY(player->hasAudio());
    QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
    QCOMPARE(watch.playerErrors, 0);
    QVERIFY(watch.frameStarts.isEmpty());
    QVERIFY(film->isVisible());
    QCOMPARE(fx.program->activation().active(), film);

    // Watching again says it again, once.
    QTest::mouseClick(Find::picture(*film, "Image3"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(fx.log->errors.size(), 2, 10000);
    QCOMPARE(fx.log->errors.at(1), said);

    // Leaving works as ever.
    QTest::mouseClick(Find::picture(*film, "Image2"), Qt::LeftButton);
    ProgramFixture::settle();
    QVERIFY(!film->isVisible());
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
    QCOMPARE(fx.log->errors.size(), 2);
}

QTEST_MAIN(TestFilmNoDecoder)
#include "tst_film_nodecoder.moc"
