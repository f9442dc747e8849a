#include "gui/exam/AnswerBox.h"

#include "core/exam/AnswerBoxes.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>

namespace AnswerBox {

Pictures load(PictureCache &cache)
{
    return {must(cache.load(EmptyPicture)), must(cache.load(FullPicture))};
}

QPixmap launchPicture(PictureCache &cache)
{
    return must(cache.load(QStringLiteral("pict\\sqr-empty.jpg")));
}

void show(PictureImage *box, bool marked, const Pictures &pictures)
{
    box->setPicture(marked ? pictures.full : pictures.empty);
    box->setSource(marked ? FullPicture : EmptyPicture);
    box->setChecked(marked);
}

PictureImage *box(QWidget *parent, const char *name, QPoint place, const QString &spokenName)
{
    PictureImage *box = Controls::picture(parent, name, place);
    box->resize(Size, Size);
    box->setClickable(true);
    box->setRole(PictureImage::Role::CheckBox);
    box->setAccessibleName(spokenName);
    return box;
}

QLabel *letter(QWidget *parent, const char *name, QPoint place, int box)
{
    QLabel *label = Controls::label(parent, name, place, QString(AnswerBoxes::letter(box)), Fonts::tahoma(21, true),
                                    Palette::Ink, {Size, 28});
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace AnswerBox
