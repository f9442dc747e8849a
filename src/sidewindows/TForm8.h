#pragma once

#include "widgets/FormBase.h"

class Forms;
class PictureImage;

// The picture window: the short text that three tasks of the control test
// ask about. The picture belongs to the program, not to the content pack.
class TForm8 : public FormBase {
    Q_OBJECT
public:
    explicit TForm8(Forms &forms);

    // Where the program keeps the picture.
    static inline const QString PictureResource = QStringLiteral(":/picture-window.png");

    PictureImage *Image1 = nullptr;

private:
    Forms &m_forms;
};
