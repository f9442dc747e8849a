#pragma once

#include "gui/frame/WindowBase.h"

#include <QMediaPlayer>

class PictureImage;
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

    void onActivated() override;
    void showDate(const QString &today) override;

protected:
    void closeAction() override;

private:
    void startFilm();
    void stopFilm();
    void leave();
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

    PictureImage *m_background = nullptr;       // Image1
    QLabel *m_dateLabel = nullptr;              // Label1
    QLabel *m_titleLabel = nullptr;             // Label2
    QFrame *m_filmPanel = nullptr;              // Panel1: the film is drawn here
    PictureImage *m_watchAgainButton = nullptr; // Image3
    PictureImage *m_leaveButton = nullptr;      // Image2: stop and close

    // The player and its picture. They cost noticeable time and memory, so
    // they are made when the film is first started.
    QMediaPlayer *m_player = nullptr;  // MP
    QVideoWidget *m_display = nullptr; // Display

    bool m_failureReported = false;
    bool m_pictureChecked = false;
};
