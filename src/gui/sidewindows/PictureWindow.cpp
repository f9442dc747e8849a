#include "gui/sidewindows/PictureWindow.h"

#include "core/content/ContentFiles.h"

#include "gui/widgets/Controls.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureImage.h"

#include <QImageReader>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char picture[] = "Image1";
} // namespace Names

} // namespace

PictureWindow::PictureWindow(WindowServices &services, QWidget *parent) : WindowBase(services, Frame::Ordinary, parent)
{
    setObjectName(QStringLiteral("TForm8"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setClosedByEscape(true);

    m_picture = Controls::picture(this, Names::picture, {0, 0});
    // Only the picture's header is read here; the pixels are decoded when
    // the window is first shown, as most runs never open it.
    const QSize size = QImageReader(PictureResource).size();
    if (size.isValid()) {
        m_picture->resize(size);
        m_picture->setSource(PictureResource);
    } else {
        showMissingPicture();
    }
    resize(m_picture->size());
}

void PictureWindow::onShown()
{
    if (m_picture->source().isEmpty() || !m_picture->pixmap().isNull())
        return;
    const QPixmap picture(PictureResource);
    if (!picture.isNull()) {
        m_picture->setPicture(picture);
    } else {
        m_picture->setSource(QString());
        showMissingPicture();
    }
}

void PictureWindow::showMissingPicture()
{
    // A build made without the picture still tells the student what is
    // missing instead of showing an empty window.
    m_picture->setFixedSize(700, 323);
    m_picture->setWordWrap(true);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFont(Fonts::tahoma(16, true));
    Controls::setTextColour(m_picture, Palette::Ink);
    m_picture->setText(QStringLiteral("Малюнок із текстом до завдань 6–8 не ввійшов у цю збірку програми.\n"
                                      "Зверніться до вчителя."));
}
