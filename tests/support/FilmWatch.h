#pragma once

#include "Find.h"
#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"
#include "gui/sidewindows/FilmWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

// What the film window's player shows and says. Offscreen a video widget
// paints nothing, but its sink still receives every frame.
struct FilmWatch : QObject {
    QList<qint64> frameStarts; // µs into the film, valid frames only
    int playerErrors = 0;
    QList<QMediaPlayer::PlaybackState> states;

    void watch(FilmWindow *film)
    {
        QMediaPlayer *player = Find::control<QMediaPlayer>(*film, "MP");
        connect(Find::control<QVideoWidget>(*film, "Display")->videoSink(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) {
                    if (frame.isValid())
                        frameStarts.append(frame.startTime());
                });
        connect(player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError)
                ++playerErrors;
        });
        connect(player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) { states.append(state); });
    }

    // A frame from the first 0.3 s of the film among those after `from`.
    bool beginningShownSince(qsizetype from) const
    {
        for (qsizetype i = from; i < frameStarts.size(); ++i) {
            if (frameStarts.at(i) < 300000)
                return true;
        }
        return false;
    }
};

// The main window's film button, as the student clicks it.
inline FilmWindow *openFilm(ProgramFixture &fx, FilmWatch &watch)
{
    QTest::mouseClick(Find::picture(fx.program->mainWindow(), "Image7"), Qt::LeftButton);
    ProgramFixture::settle();
    FilmWindow *film = &fx.program->filmWindow();
    if (film->findChild<QMediaPlayer *>(QStringLiteral("MP")))
        watch.watch(film);
    return film;
}
