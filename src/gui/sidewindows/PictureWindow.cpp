#include "gui/sidewindows/PictureWindow.h"

#include "core/content/ContentFiles.h"

#include "gui/widgets/Controls.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureImage.h"

PictureWindow::PictureWindow(WindowServices &services, QWidget *parent) : WindowBase(services, Frame::Ordinary, parent)
{
    setObjectName(QStringLiteral("TForm8"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());

    Image1 = Controls::picture(this, "Image1", {0, 0});
    const QPixmap picture(PictureResource);
    if (!picture.isNull()) {
        Image1->setPicture(picture);
        Image1->setSource(PictureResource);
    } else {
        // A build made without the picture still tells the student what is
        // missing instead of showing an empty window.
        Image1->setFixedSize(700, 323);
        Image1->setWordWrap(true);
        Image1->setAlignment(Qt::AlignCenter);
        Image1->setFont(Fonts::tahoma(16, true));
        Controls::setTextColour(Image1, Palette::Ink);
        Image1->setText(QStringLiteral("Малюнок із текстом до завдань 6–8 не ввійшов у цю збірку програми.\n"
                                       "Зверніться до вчителя."));
    }
    resize(Image1->size());
}
