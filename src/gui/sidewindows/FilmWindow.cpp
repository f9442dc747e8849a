#include "gui/sidewindows/FilmWindow.h"

#include "core/content/ContentFiles.h"

#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/PictureImage.h"

#include <QPainter>

#include <QAudioOutput>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QUrl>
#include <QVideoWidget>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char background[] = "Image1";
constexpr char dateLabel[] = "Label1";
constexpr char titleLabel[] = "Label2";
constexpr char filmPanel[] = "Panel1";
constexpr char watchAgainButton[] = "Image3";
constexpr char leaveButton[] = "Image2";
constexpr char player[] = "MP";
constexpr char display[] = "Display";
} // namespace Names

const QString FilmPath = QStringLiteral("sourcer\\film-XVid.avi");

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

    m_background = Controls::picture(this, Names::background, {0, 0});
    m_background->setPainting(InterfaceArt::backgroundSize(),
                              [](QPainter &p) { InterfaceArt::paintBackground(p, BandHeight); });
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_dateLabel = Controls::label(this, Names::dateLabel, {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);
    m_titleLabel = Controls::label(this, Names::titleLabel, {296, 17}, QStringLiteral("Перегляд фільму про ЗНО"),
                                   Fonts::verdana(21), Qt::white);

    m_filmPanel = new QFrame(this);
    m_filmPanel->setObjectName(QLatin1String(Names::filmPanel));
    m_filmPanel->setFrameShape(QFrame::NoFrame);
    m_filmPanel->setGeometry(PanelPlace);
    m_filmPanel->setAutoFillBackground(true);
    QPalette screen = m_filmPanel->palette();
    screen.setColor(QPalette::Window, Qt::black);
    m_filmPanel->setPalette(screen);

    m_watchAgainButton = Controls::pictureButton(this, Names::watchAgainButton, {256, 698},
                                                 QStringLiteral("Повторити перегляд"), {237, 35},
                                                 QStringLiteral("Повторити перегляд"));
    m_leaveButton = Controls::pictureButton(this, Names::leaveButton, {536, 698}, QStringLiteral("До головного вікна"),
                                            {237, 35}, QString());

    connect(m_watchAgainButton, &PictureImage::clicked, this, [this] { guarded([this] { startFilm(); }); });
    connect(m_leaveButton, &PictureImage::clicked, this, [this] { guarded([this] { leave(); }); });
    setClosedByEscape(true);
}

FilmWindow::~FilmWindow()
{
    // The player must let go of its display before the display goes.
    if (m_player) {
        m_player->stop();
        m_player->setVideoOutput(nullptr);
    }
}

void FilmWindow::onActivated()
{
    startFilm();
}

void FilmWindow::leave()
{
    stopFilm();
    hide();
}

void FilmWindow::closeAction()
{
    // The close box leaves the film like the leave button: a film playing on
    // in a hidden window would only be heard.
    stopFilm();
}

void FilmWindow::makePlayer()
{
    m_display = new QVideoWidget(m_filmPanel);
    m_display->setObjectName(QLatin1String(Names::display));
    m_display->setGeometry(m_filmPanel->rect());
    m_display->setAutoFillBackground(true);
    QPalette black = m_display->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_display->setPalette(black);
    m_display->show();

    m_player = new QMediaPlayer(this);
    m_player->setObjectName(QLatin1String(Names::player));
    m_player->setAudioOutput(new QAudioOutput(m_player));

    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError)
            onPlayerError(text);
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { onMediaStatus(status); });
}

void FilmWindow::startFilm()
{
    m_filmPanel->show();
    show();
    if (!m_player)
        makePlayer();
    m_player->setVideoOutput(m_display);

    // Whatever is open is closed first, so the film always starts from its
    // beginning and a film replaced on disk is read anew. What the old film
    // reports while it closes is not news.
    silence();
    m_player->stop();
    m_player->setSource(QUrl());
    m_failureReported = false;
    m_pictureChecked = false;

    const Result<QString> file = m_services.content.root().locate(FilmPath);
    const QFileInfo info = file ? QFileInfo(file.value()) : QFileInfo();
    if (!file || !info.isFile())
        refuse(notFoundReason());
    if (!info.isReadable())
        refuse(unreadableReason());
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    m_player->play();
}

void FilmWindow::stopFilm()
{
    silence();
    if (m_player)
        m_player->stop();
    m_filmPanel->hide();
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
    case QMediaPlayer::InvalidMedia: onPlayerError(m_player->errorString()); break;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        // GStreamer without a decoder for the picture plays the sound alone
        // and reports nothing; the student would sit before a black panel.
        if (!m_pictureChecked) {
            m_pictureChecked = true;
            if (!m_player->hasVideo())
                failPlayback(noPictureReason());
        }
        break;
    default: break;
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
    m_player->stop();
    guarded([&reason] { throw HandlerStop(Failure{FilmPath, reason}); });
}

void FilmWindow::showDate(const QString &today)
{
    m_dateLabel->setText(today);
    m_dateLabel->adjustSize();
}
