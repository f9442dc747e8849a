#include "gui/sidewindows/FilmWindow.h"

#include "core/content/ContentFiles.h"

#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/PictureImage.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QUrl>
#include <QVideoWidget>

namespace {

constexpr int BandHeight = 64;
const QRect PanelPlace(152, 80, 720, 576);

QString notFoundReason()
{
    return QStringLiteral("фільм не знайдено. Файл film-XVid.avi має лежати в папці sourcer поруч "
                          "з іншими навчальними матеріалами.");
}

QString unreadableReason()
{
    return QStringLiteral("фільм не вдалося прочитати: немає дозволу на читання файлу.");
}

QString notAFilmReason(const QString &systemText)
{
    QString reason = QStringLiteral("фільм не вдалося відтворити: файл пошкоджений або не є відеофайлом.");
    if (!systemText.isEmpty())
        reason += QStringLiteral(" Система відтворення повідомила: «%1».").arg(systemText);
    return reason;
}

QString noPictureReason()
{
    return QStringLiteral("у фільмі немає зображення, яке могла б показати ця система: найімовірніше, "
                          "не встановлено декодер відео XviD. Установіть пакет gstreamer1.0-libav "
                          "(sudo apt install gstreamer1.0-libav) і запустіть фільм знову.");
}

} // namespace

FilmWindow::FilmWindow(WindowServices &services, QWidget *parent) : WindowBase(services, Frame::FullScreen, parent)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QString());

    Image1 = Controls::picture(this, "Image1", {0, 0});
    Image1->setPicture(InterfaceArt::background(BandHeight));
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label1 = Controls::label(this, "Label1", {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);
    Label2 = Controls::label(this, "Label2", {296, 17}, QStringLiteral("Перегляд фільму про ЗНО"), Fonts::verdana(21),
                             Qt::white);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setGeometry(PanelPlace);
    Panel1->setAutoFillBackground(true);
    QPalette screen = Panel1->palette();
    screen.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(screen);

    Image3 = Controls::pictureButton(this, "Image3", {256, 698}, QStringLiteral("Повторити перегляд"), {237, 35},
                                     QStringLiteral("Повторити перегляд"));
    Image2 = Controls::pictureButton(this, "Image2", {536, 698}, QStringLiteral("До головного вікна"), {237, 35},
                                     QString());

    connect(Image3, &PictureImage::clicked, this, [this] { guarded([this] { Image3Click(); }); });
    connect(Image2, &PictureImage::clicked, this, [this] { guarded([this] { Image2Click(); }); });
}

FilmWindow::~FilmWindow()
{
    // The player must let go of its display before the display goes.
    if (MP) {
        MP->stop();
        MP->setVideoOutput(nullptr);
    }
}

void FilmWindow::onActivated()
{
    StartFilm();
}

void FilmWindow::Image3Click()
{
    StartFilm();
}

void FilmWindow::Image2Click()
{
    StopFilm();
    hide();
}

void FilmWindow::closeAction()
{
    // The close box leaves the film like the leave button: a film playing on
    // in a hidden window would only be heard.
    StopFilm();
}

void FilmWindow::makePlayer()
{
    Display = new QVideoWidget(Panel1);
    Display->setObjectName(QStringLiteral("Display"));
    Display->setGeometry(Panel1->rect());
    Display->setAutoFillBackground(true);
    QPalette black = Display->palette();
    black.setColor(QPalette::Window, Qt::black);
    Display->setPalette(black);
    Display->show();

    MP = new QMediaPlayer(this);
    MP->setObjectName(QStringLiteral("MP"));
    Sound = new QAudioOutput(MP);
    MP->setAudioOutput(Sound);

    connect(MP, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError)
            onPlayerError(text);
    });
    connect(MP, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { onMediaStatus(status); });
}

void FilmWindow::StartFilm()
{
    Panel1->show();
    show();
    if (!MP)
        makePlayer();
    MP->setVideoOutput(Display);

    // Whatever is open is closed first, so the film always starts from its
    // beginning and a film replaced on disk is read anew. What the old film
    // reports while it closes is not news.
    silence();
    MP->stop();
    MP->setSource(QUrl());
    m_failureReported = false;
    m_pictureChecked = false;

    const Result<QString> file = m_services.content.root().locate(FilmPath);
    const QFileInfo info = file ? QFileInfo(file.value()) : QFileInfo();
    if (!file || !info.isFile())
        refuse(notFoundReason());
    if (!info.isReadable())
        refuse(unreadableReason());
    MP->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    MP->play();
}

void FilmWindow::StopFilm()
{
    silence();
    if (MP)
        MP->stop();
    Panel1->hide();
}

void FilmWindow::silence()
{
    m_failureReported = true;
    m_pictureChecked = true;
}

void FilmWindow::refuse(const QString &reason)
{
    silence();
    throw HandlerStop(Failure{FilmPath, reason});
}

void FilmWindow::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::InvalidMedia:
        onPlayerError(MP->errorString());
        break;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        // GStreamer without a decoder for the picture plays the sound alone
        // and reports nothing; the student would sit before a black panel.
        if (!m_pictureChecked) {
            m_pictureChecked = true;
            if (!MP->hasVideo())
                failPlayback(noPictureReason());
        }
        break;
    default:
        break;
    }
}

void FilmWindow::onPlayerError(const QString &systemText)
{
    failPlayback(notAFilmReason(systemText));
}

void FilmWindow::failPlayback(const QString &reason)
{
    if (m_failureReported)
        return;
    silence();
    MP->stop();
    guarded([&reason] { throw HandlerStop(Failure{FilmPath, reason}); });
}

void FilmWindow::showDate(const QString &today)
{
    Label1->setText(today);
    Label1->adjustSize();
}
