#pragma once

#include "gui/frame/WindowBase.h"

class PictureImage;

// The picture window: the short text that three tasks of the control test
// ask about. The picture belongs to the program, not to the content pack.
class PictureWindow : public WindowBase {
    Q_OBJECT
public:
    PictureWindow(WindowServices &services, QWidget *parent);

    void onShown() override;

    // Where the program keeps the picture.
    static inline const QString PictureResource = QStringLiteral(":/picture-window.png");

private:
    void showMissingPicture();

    PictureImage *m_picture = nullptr; // Image1
};
