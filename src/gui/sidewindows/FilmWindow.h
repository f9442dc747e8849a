#pragma once

#include "gui/frame/WindowBase.h"

#include <QMediaPlayer>

class PictureImage;
class QAudioOutput;
class QFrame;
class QLabel;
class QVideoWidget;

// The film window: plays the introductory film into its panel each time it
// becomes the active window, again from the beginning on "Повторити
// перегляд", and stops it when the student leaves.
class FilmWindow : public WindowBase {
    Q_OBJECT
public:
    FilmWindow(WindowServices &services, QWidget *parent);
    ~FilmWindow() override;

    static inline const QString FilmPath = QStringLiteral("sourcer\\film-XVid.avi");

    PictureImage *Image1 = nullptr; // background
    QLabel *Label1 = nullptr;       // today's date
    QLabel *Label2 = nullptr;       // title
    QFrame *Panel1 = nullptr;       // the film is drawn here
    PictureImage *Image3 = nullptr; // watch again
    PictureImage *Image2 = nullptr; // stop and close

    // The player and its picture and sound. They cost noticeable time and
    // memory, so they are made when the film is first started.
    QMediaPlayer *MP = nullptr;
    QVideoWidget *Display = nullptr;
    QAudioOutput *Sound = nullptr;

    void onActivated() override;
    void showDate(const QString &today) override;
    void Image3Click();
    void Image2Click();

protected:
    void closeAction() override;

private:
    void StartFilm();
    void StopFilm();
    void makePlayer();
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    void onPlayerError(const QString &systemText);
    // One message for everything that goes wrong with one start: GStreamer
    // reports a failure several times.
    void failPlayback(const QString &reason);
    // Stops the handler with a message; nothing is played.
    [[noreturn]] void refuse(const QString &reason);
    // Nothing more is said about the film now open.
    void silence();

    bool m_failureReported = false;
    bool m_pictureChecked = false;
};
