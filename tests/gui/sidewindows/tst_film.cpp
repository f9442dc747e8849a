#include "FilmWatch.h"
#include "Find.h"

#include "gui/sidewindows/AboutWindow.h"

#include <QFrame>
#include <QUrl>

class TestFilm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowHasItsControls();
    void playerIsMadeWhenTheFilmIsFirstNeeded();
    void startPlaysFromTheBeginning();
    void watchAgainRestartsFromTheBeginning();
    void leaving_data();
    void leaving();
    void comingBackFromAnotherWindowRestarts();
    void failures_data();
    void failures();
};

void TestFilm::windowHasItsControls()
{
    ProgramFixture fx;
    FilmWindow *film = &fx.program->filmWindow();
    QCOMPARE(film->size(), QSize(1018, 743));
    QVERIFY(film->windowTitle().isEmpty());
    const QLabel *title = Find::label(*film, "Label2");
    const QFrame *panel = Find::control<QFrame>(*film, "Panel1");
    const PictureImage *watchAgain = Find::picture(*film, "Image3");
    const PictureImage *leave = Find::picture(*film, "Image2");
    QCOMPARE(Find::picture(*film, "Image1")->geometry(), QRect(0, 0, 1018, 743));
    QCOMPARE(Find::label(*film, "Label1")->pos(), QPoint(88, 22));
    QCOMPARE(title->pos(), QPoint(296, 17));
    QCOMPARE(title->text(), QStringLiteral("Перегляд фільму про ЗНО"));
    QCOMPARE(title->font().pixelSize(), 21);
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(panel->geometry(), QRect(152, 80, 720, 576));
    QCOMPARE(panel->frameShape(), QFrame::NoFrame);
    QCOMPARE(watchAgain->geometry(), QRect(256, 698, 237, 35));
    QCOMPARE(watchAgain->toolTip(), QStringLiteral("Повторити перегляд"));
    QCOMPARE(leave->geometry(), QRect(536, 698, 237, 35));
    QVERIFY(leave->toolTip().isEmpty());
    QCOMPARE(watchAgain->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(leave->cursor().shape(), Qt::PointingHandCursor);

    // The white title and date sit on the dark band, not on the paper.
    const QImage background = Find::picture(*film, "Image1")->grab().toImage();
    for (const QPoint at : {QPoint(90, 30), QPoint(300, 40), QPoint(600, 20)})
        QVERIFY2(qGray(background.pixel(at)) < 110, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

void TestFilm::playerIsMadeWhenTheFilmIsFirstNeeded()
{
    ProgramFixture fx;
    fx.start();
    FilmWindow *film = &fx.program->filmWindow();
    QVERIFY(!film->findChild<QMediaPlayer *>(QStringLiteral("MP")));
    QVERIFY(!film->findChild<QMediaPlayer *>());
    QVERIFY(!film->findChild<QVideoWidget *>());

    FilmWatch watch;
    openFilm(fx, watch);
    QMediaPlayer *player = film->findChild<QMediaPlayer *>(QStringLiteral("MP"));
    QVERIFY(player);
    QVideoWidget *display = Find::control<QVideoWidget>(*film, "Display");
    QCOMPARE(display->parentWidget(), Find::widget(*film, "Panel1"));
    QCOMPARE(display->geometry(), QRect(0, 0, 720, 576));
    QCOMPARE(player->videoOutput(), display);
    QVERIFY(player->audioOutput());
}

void TestFilm::startPlaysFromTheBeginning()
{
    ProgramFixture fx;
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QMediaPlayer *player = Find::control<QMediaPlayer>(*film, "MP");
    QCOMPARE(fx.program->activation().active(), film);
    QVERIFY(film->isVisible());
    QVERIFY(Find::widget(*film, "Panel1")->isVisible());
    QCOMPARE(player->source(), QUrl::fromLocalFile(fx.pack.file(QStringLiteral("sourcer/film-XVid.avi"))));
    QCOMPARE(player->position(), 0);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);

    QTRY_VERIFY_WITH_TIMEOUT(watch.frameStarts.size() >= 3, 10000);
    QCOMPARE(watch.frameStarts.first(), 0);
    QVERIFY(std::is_sorted(watch.frameStarts.cbegin(), watch.frameStarts.cend()));
    QTRY_VERIFY_WITH_TIMEOUT(player->position() > 300, 10000);
    QVERIFY(player->hasVideo());
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));
}

void TestFilm::watchAgainRestartsFromTheBeginning()
{
    ProgramFixture fx;
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QMediaPlayer *player = Find::control<QMediaPlayer>(*film, "MP");
    QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 800, 10000);
    QVERIFY(!watch.beginningShownSince(watch.frameStarts.size() - 1));

    const qsizetype framesBefore = watch.frameStarts.size();
    QTest::mouseClick(Find::picture(*film, "Image3"), Qt::LeftButton);
    QCOMPARE(player->position(), 0);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    QTRY_VERIFY_WITH_TIMEOUT(watch.beginningShownSince(framesBefore), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0, 10000);
    QCOMPARE(fx.program->activation().active(), film);
    QVERIFY(Find::widget(*film, "Panel1")->isVisible());
    QVERIFY(fx.log->errors.isEmpty());
}

void TestFilm::leaving_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("leave button stops, then closes") << false;
    QTest::newRow("close box stops as well") << true;
}

void TestFilm::leaving()
{
    QFETCH(bool, closeBox);
    ProgramFixture fx;
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QMediaPlayer *player = Find::control<QMediaPlayer>(*film, "MP");
    QTRY_VERIFY_WITH_TIMEOUT(!watch.frameStarts.isEmpty(), 10000);

    bool stopped = false;
    bool shownWhenStopped = false;
    connect(player, &QMediaPlayer::playbackStateChanged, &watch, [&](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::StoppedState && !stopped) {
            stopped = true;
            shownWhenStopped = film->isVisible();
        }
    });
    if (closeBox)
        film->useCloseBox();
    else
        QTest::mouseClick(Find::picture(*film, "Image2"), Qt::LeftButton);

    QVERIFY(stopped);
    if (!closeBox)
        QVERIFY(shownWhenStopped);
    QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
    QCOMPARE(player->position(), 0);
    QVERIFY(!film->isVisible());
    QVERIFY(Find::widget(*film, "Panel1")->isHidden());
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
    QVERIFY(fx.log->errors.isEmpty());
}

void TestFilm::comingBackFromAnotherWindowRestarts()
{
    ProgramFixture fx;
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QMediaPlayer *player = Find::control<QMediaPlayer>(*film, "MP");
    QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 800, 10000);

    fx.program->aboutWindow().show();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->aboutWindow());

    int opened = 0;
    connect(player, &QMediaPlayer::sourceChanged, &watch, [&](const QUrl &url) {
        if (!url.isEmpty())
            ++opened;
    });
    const qsizetype framesBefore = watch.frameStarts.size();
    fx.program->aboutWindow().hide();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), film);
    QCOMPARE(opened, 1);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    QTRY_VERIFY_WITH_TIMEOUT(watch.beginningShownSince(framesBefore), 10000);
    QVERIFY(fx.log->errors.isEmpty());
}

void TestFilm::failures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("missing file") << QStringLiteral("remove")
                                  << QStringList{QStringLiteral("sourcer\\film-XVid.avi"),
                                                 QStringLiteral("не знайдено")};
    QTest::newRow("a folder in its place")
        << QStringLiteral("folder")
        << QStringList{QStringLiteral("sourcer\\film-XVid.avi"), QStringLiteral("не знайдено")};
    QTest::newRow("a text file renamed .avi")
        << QStringLiteral("text")
        << QStringList{QStringLiteral("sourcer\\film-XVid.avi"), QStringLiteral("не вдалося відтворити"),
                       QStringLiteral("не є відеофайлом")};
    QTest::newRow("an empty file") << QStringLiteral("empty")
                                   << QStringList{QStringLiteral("sourcer\\film-XVid.avi"),
                                                  QStringLiteral("не вдалося відтворити")};
}

void TestFilm::failures()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, said);
    ProgramFixture fx;
    const QString filmFile = QStringLiteral("sourcer/film-XVid.avi");
    const QByteArray goodFilm = fx.pack.bytes(filmFile);
    QVERIFY(!goodFilm.isEmpty());
    fx.pack.remove(filmFile);
    if (damage == u"folder")
        QVERIFY(QDir().mkpath(fx.pack.file(filmFile)));
    else if (damage == u"text")
        fx.pack.write(filmFile, QByteArray("Це не фільм, а звичайний текст.\r\n"));
    else if (damage == u"empty")
        fx.pack.write(filmFile, QByteArray());
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QMediaPlayer *player = Find::control<QMediaPlayer>(*film, "MP");

    QTRY_COMPARE_WITH_TIMEOUT(fx.log->errors.size(), 1, 10000);
    for (const QString &part : said)
        QVERIFY2(fx.log->errors.constFirst().contains(part), qPrintable(fx.log->errors.constFirst()));
    if (damage == u"text" || damage == u"empty") {
        // GStreamer says it more than once; the student hears it once.
        QTRY_VERIFY_WITH_TIMEOUT(watch.playerErrors >= 2, 10000);
        QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
    }
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY(watch.frameStarts.isEmpty());

    // The window stays as it was, with its empty panel, and works again once
    // the film is back.
    QVERIFY(film->isVisible());
    QVERIFY(Find::widget(*film, "Panel1")->isVisible());
    QCOMPARE(fx.program->activation().active(), film);
    if (damage == u"folder")
        QVERIFY(QDir(fx.pack.file(filmFile)).removeRecursively());
    fx.pack.write(filmFile, goodFilm);
    QTest::mouseClick(Find::picture(*film, "Image3"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(watch.beginningShownSince(0), 10000);
    QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
    QCOMPARE(fx.log->errors.size(), 1);
}

QTEST_MAIN(TestFilm)
#include "tst_film.moc"
