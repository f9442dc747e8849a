#include "gui/exam/TaskStrip.h"

#include "core/exam/AnswerBoxes.h"
#include "core/state/SolvedMap.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it. The marks and numbers are named by
// AnswerBoxes::AcceptedMarkNames and AnswerBoxes::TaskNumberNames.
namespace Names {
// Not on the form, where the marks and numbers lay on the window itself.
constexpr char strip[] = "taskStrip";
constexpr char acceptedCaption[] = "Label59";
constexpr char numbersCaption[] = "Label60";
} // namespace Names

// Places inside the strip, which reaches from the window's left edge to its
// right one and down to the buttons.
constexpr QSize StripSize(1018, 39);
constexpr int MarkLeft = 142, MarkPitch = 22, MarkTop = 0, MarkSize = 15, NumberTop = 15;

QColor disabledGrey()
{
    return QColor(0x9A, 0xA0, 0xAC);
}

// The small square that tells a task has an answer.
QPixmap acceptedMarkPicture()
{
    QPixmap pixmap = InterfaceArt::canvas(QSize(MarkSize, MarkSize));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(0.5, 0.5, MarkSize - 1, MarkSize - 1), 3, 3);
    p.fillPath(square, QColor(0x2E, 0x7D, 0x32));
    p.setPen(QPen(QColor(0x1B, 0x5E, 0x20), 1));
    p.drawPath(square);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {{3.5, 7.5}, {6.3, 10.5}, {11.5, 4.5}};
    p.drawPolyline(tick, 3);
    return pixmap;
}

} // namespace

TaskStrip::TaskStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(Names::strip));
    resize(StripSize);
    m_acceptedCaption = Controls::label(this, Names::acceptedCaption, {22, MarkTop},
                                        QStringLiteral("Відповідь прийнята:"), Fonts::tahoma(11), Palette::Ink);
    m_numbersCaption = Controls::label(this, Names::numbersCaption, {39, NumberTop}, QStringLiteral("Номер завдання:"),
                                       Fonts::tahoma(11), Palette::Ink);
    const QPixmap mark = acceptedMarkPicture();
    for (int i = 1; i <= MaxTasks; ++i) {
        const int left = MarkLeft + MarkPitch * (i - 1);
        PictureImage *accepted = Controls::picture(this, AnswerBoxes::AcceptedMarkNames[i - 1], {left, MarkTop});
        accepted->setPicture(mark);
        accepted->hide();
        m_acceptedMarks[i - 1] = accepted;

        // Centred under its mark.
        QLabel *number = Controls::label(this, AnswerBoxes::TaskNumberNames[i - 1], {left - 3, NumberTop},
                                         QString::number(i), Fonts::tahoma(11), Palette::Ink, {MarkSize + 6, 14});
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette pal = number->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, disabledGrey());
        number->setPalette(pal);
        number->setEnabled(false);
        m_taskNumbers[i - 1] = number;
    }
}

void TaskStrip::showTasks(int count, const SolvedMap &solved)
{
    for (int i = 1; i <= MaxTasks; ++i) {
        QLabel *number = m_taskNumbers[i - 1];
        QFont font = number->font();
        font.setBold(i <= count && solved.isSolved(i));
        number->setFont(font);
        number->setVisible(i <= count);
        if (i <= count)
            number->setEnabled(true);
    }
    for (int i = 1; i <= MaxTasks; ++i) {
        if (solved.isOpen(i))
            m_acceptedMarks[i - 1]->hide();
    }
}

void TaskStrip::showAccepted(int task)
{
    m_acceptedMarks[std::size_t(task - 1)]->show();
}

void TaskStrip::hideAllAccepted()
{
    for (PictureImage *mark : m_acceptedMarks)
        mark->hide();
}

bool TaskStrip::isAccepted(int task) const
{
    return !m_acceptedMarks.at(std::size_t(task - 1))->isHidden();
}
