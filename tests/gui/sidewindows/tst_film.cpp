#include "FilmWatch.h"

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
    QCOMPARE(film->Image1->geometry(), QRect(0, 0, 1018, 743));
    QCOMPARE(film->Label1->pos(), QPoint(88, 22));
    QCOMPARE(film->Label2->pos(), QPoint(296, 17));
    QCOMPARE(film->Label2->text(), QStringLiteral("Перегляд фільму про ЗНО"));
    QCOMPARE(film->Label2->font().pixelSize(), 21);
    QCOMPARE(film->Label2->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(film->Panel1->geometry(), QRect(152, 80, 720, 576));
    QCOMPARE(film->Panel1->frameShape(), QFrame::NoFrame);
    QCOMPARE(film->Image3->geometry(), QRect(256, 698, 237, 35));
    QCOMPARE(film->Image3->toolTip(), QStringLiteral("Повторити перегляд"));
    QCOMPARE(film->Image2->geometry(), QRect(536, 698, 237, 35));
    QVERIFY(film->Image2->toolTip().isEmpty());
    QCOMPARE(film->Image3->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(film->Image2->cursor().shape(), Qt::PointingHandCursor);

    // The white title and date sit on the dark band, not on the paper.
    const QImage background = film->Image1->pixmap().toImage();
    for (const QPoint at : {QPoint(90, 30), QPoint(300, 40), QPoint(600, 20)})
        QVERIFY2(qGray(background.pixel(at)) < 110, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

void TestFilm::playerIsMadeWhenTheFilmIsFirstNeeded()
{
    ProgramFixture fx;
    fx.start();
    FilmWindow *film = &fx.program->filmWindow();
    QVERIFY(!film->MP);
    QVERIFY(!film->findChild<QMediaPlayer *>());
    QVERIFY(!film->findChild<QVideoWidget *>());

    FilmWatch watch;
    openFilm(fx, watch);
    QVERIFY(film->MP);
    QCOMPARE(film->Display->parentWidget(), film->Panel1);
    QCOMPARE(film->Display->geometry(), QRect(0, 0, 720, 576));
    QCOMPARE(film->MP->videoOutput(), film->Display);
    QVERIFY(film->MP->audioOutput());
}

void TestFilm::startPlaysFromTheBeginning()
{
    ProgramFixture fx;
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QCOMPARE(fx.program->activation().active(), film);
    QVERIFY(film->isVisible());
    QVERIFY(film->Panel1->isVisible());
    QCOMPARE(film->MP->source(), QUrl::fromLocalFile(fx.pack.file(QStringLiteral("sourcer/film-XVid.avi"))));
    QCOMPARE(film->MP->position(), 0);
    QCOMPARE(film->MP->playbackState(), QMediaPlayer::PlayingState);

    QTRY_VERIFY_WITH_TIMEOUT(watch.frameStarts.size() >= 3, 10000);
    QCOMPARE(watch.frameStarts.first(), 0);
    QVERIFY(std::is_sorted(watch.frameStarts.cbegin(), watch.frameStarts.cend()));
    QTRY_VERIFY_WITH_TIMEOUT(film->MP->position() > 300, 10000);
    QVERIFY(film->MP->hasVideo());
    QCOMPARE(film->MP->playbackState(), QMediaPlayer::PlayingState);
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));
}

void TestFilm::watchAgainRestartsFromTheBeginning()
{
    ProgramFixture fx;
    fx.start();
    FilmWatch watch;
    FilmWindow *film = openFilm(fx, watch);
    QTRY_VERIFY_WITH_TIMEOUT(film->MP->position() >= 800, 10000);
    QVERIFY(!watch.beginningShownSince(watch.frameStarts.size() - 1));

    const qsizetype framesBefore = watch.frameStarts.size();
    QTest::mouseClick(film->Image3, Qt::LeftButton);
    QCOMPARE(film->MP->position(), 0);
    QCOMPARE(film->MP->playbackState(), QMediaPlayer::PlayingState);
    QTRY_VERIFY_WITH_TIMEOUT(watch.beginningShownSince(framesBefore), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(film->MP->position() > 0, 10000);
    QCOMPARE(fx.program->activation().active(), film);
    QVERIFY(film->Panel1->isVisible());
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
    QTRY_VERIFY_WITH_TIMEOUT(!watch.frameStarts.isEmpty(), 10000);

    bool stopped = false;
    bool shownWhenStopped = false;
    connect(film->MP, &QMediaPlayer::playbackStateChanged, &watch, [&](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::StoppedState && !stopped) {
            stopped = true;
            shownWhenStopped = film->isVisible();
        }
    });
    if (closeBox)
        film->useCloseBox();
    else
        QTest::mouseClick(film->Image2, Qt::LeftButton);

    QVERIFY(stopped);
    if (!closeBox)
        QVERIFY(shownWhenStopped);
    QCOMPARE(film->MP->playbackState(), QMediaPlayer::StoppedState);
    QCOMPARE(film->MP->position(), 0);
    QVERIFY(!film->isVisible());
    QVERIFY(film->Panel1->isHidden());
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
    QTRY_VERIFY_WITH_TIMEOUT(film->MP->position() >= 800, 10000);

    fx.program->aboutWindow().show();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->aboutWindow());

    int opened = 0;
    connect(film->MP, &QMediaPlayer::sourceChanged, &watch, [&](const QUrl &url) {
        if (!url.isEmpty())
            ++opened;
    });
    const qsizetype framesBefore = watch.frameStarts.size();
    fx.program->aboutWindow().hide();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), film);
    QCOMPARE(opened, 1);
    QCOMPARE(film->MP->playbackState(), QMediaPlayer::PlayingState);
    QTRY_VERIFY_WITH_TIMEOUT(watch.beginningShownSince(framesBefore), 10000);
    QVERIFY(fx.log->errors.isEmpty());
}

void TestFilm::failures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("missing file") << QStringLiteral("remove")
                                  << QStringList{QStringLiteral("sourcer\\film-XVid.avi"), QStringLiteral("не знайдено")};
    QTest::newRow("a folder in its place") << QStringLiteral("folder")
                                           << QStringList{QStringLiteral("sourcer\\film-XVid.avi"), QStringLiteral("не знайдено")};
    QTest::newRow("a text file renamed .avi")
        << QStringLiteral("text")
        << QStringList{QStringLiteral("sourcer\\film-XVid.avi"), QStringLiteral("не вдалося відтворити"),
                       QStringLiteral("не є відеофайлом")};
    QTest::newRow("an empty file") << QStringLiteral("empty")
                                   << QStringList{QStringLiteral("sourcer\\film-XVid.avi"), QStringLiteral("не вдалося відтворити")};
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

    QTRY_COMPARE_WITH_TIMEOUT(fx.log->errors.size(), 1, 10000);
    for (const QString &part : said)
        QVERIFY2(fx.log->errors.constFirst().contains(part), qPrintable(fx.log->errors.constFirst()));
    if (damage == u"text" || damage == u"empty") {
        // GStreamer says it more than once; the student hears it once.
        QTRY_VERIFY_WITH_TIMEOUT(watch.playerErrors >= 2, 10000);
        QCOMPARE(film->MP->playbackState(), QMediaPlayer::StoppedState);
    }
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY(watch.frameStarts.isEmpty());

    // The window stays as it was, with its empty panel, and works again once
    // the film is back.
    QVERIFY(film->isVisible());
    QVERIFY(film->Panel1->isVisible());
    QCOMPARE(fx.program->activation().active(), film);
    if (damage == u"folder")
        QVERIFY(QDir(fx.pack.file(filmFile)).removeRecursively());
    fx.pack.write(filmFile, goodFilm);
    QTest::mouseClick(film->Image3, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(watch.beginningShownSince(0), 10000);
    QCOMPARE(film->MP->playbackState(), QMediaPlayer::PlayingState);
    QCOMPARE(fx.log->errors.size(), 1);
}

QTEST_MAIN(TestFilm)
#include "tst_film.moc"
