#include "gui/checking/SheetFeedbackLayer.h"

#include "gui/widgets/Palette.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace {

// A green and a red that differ in lightness too; the marks ✓ and ✗ and the
// ring around each key square carry the meaning without the colours.
const QColor RightColour(0x1B, 0x7A, 0x34);
const QColor WrongColour(0xC6, 0x28, 0x28);
const QColor KeyRingColour(0x0D, 0x6E, 0x2A);
constexpr int TintAlpha = 70;
constexpr int SquareSize = 25;
constexpr int MarkSize = 12;
constexpr int KeySize = 12;
const QString RightMark = QStringLiteral("✓");
const QString WrongMark = QStringLiteral("✗");

QColor tint(bool right)
{
    QColor c = right ? RightColour : WrongColour;
    c.setAlpha(TintAlpha);
    return c;
}

QString styleOf(const QColor &colour, bool framed)
{
    return QStringLiteral("QLabel { color: %1; background: white; border: %2; border-radius: 2px; padding: 0; }")
        .arg(colour.name(), framed ? QStringLiteral("1px solid ") + colour.name() : QStringLiteral("none"));
}

// Just the text and the border: a cell leaves little room beside its squares.
void fitTightly(QLabel *label)
{
    const QFontMetrics metrics(label->font());
    label->setFixedSize(metrics.horizontalAdvance(label->text()) + 4, metrics.height() + 2);
    label->setAlignment(Qt::AlignCenter);
}

QFont markFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

SheetFeedbackLayer::SheetFeedbackLayer(QWidget *page) : QWidget(page)
{
    setObjectName(QStringLiteral("AnswerFeedback"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void SheetFeedbackLayer::clear()
{
    hide();
    m_cells.clear();
    qDeleteAll(m_labels);
    m_labels.clear();
}

void SheetFeedbackLayer::mark(const QList<PlacedCell> &cells)
{
    clear();
    m_cells = cells;
    setGeometry(parentWidget()->rect());
    for (const PlacedCell &placed : m_cells) {
        for (int row = 0; row < placed.feedback.Rows.size(); ++row)
            placeRow(placed, row);
    }
    raise();
    show();
}

// The mark goes beside the row's squares where the cell leaves room, with the
// key after it; a cell of five squares has no room beside them, so its mark
// sits in the cell's upper right corner and the ring alone shows the key.
void SheetFeedbackLayer::placeRow(const PlacedCell &placed, int row)
{
    const RowFeedback &feedback = placed.feedback.Rows.at(row);
    const QRect picture = placed.rows.at(std::size_t(row));
    // Named after the panel and the row, as the cell's own parts are: Panel37Mark2, Panel37Key2.
    const auto partName = [&](const QString &kind) {
        return sheetPanelName(placed.feedback.Panel) + kind + QString::number(row + 1);
    };
    const QColor colour = feedback.Right ? RightColour : WrongColour;

    auto *mark = new QLabel(feedback.Right ? RightMark : WrongMark, this);
    mark->setObjectName(partName(QStringLiteral("Mark")));
    mark->setFont(markFont(MarkSize));
    mark->setStyleSheet(styleOf(colour, true));
    mark->setToolTip(QStringLiteral("Ваша відповідь: ") + feedback.Given + QStringLiteral("\nПравильна відповідь: ")
                     + feedback.Key);
    fitTightly(mark);
    m_labels.append(mark);

    auto *key = new QLabel(feedback.Key, this);
    key->setObjectName(partName(QStringLiteral("Key")));
    key->setFont(markFont(KeySize));
    key->setStyleSheet(styleOf(KeyRingColour, false));
    fitTightly(key);
    m_labels.append(key);

    const int middle = picture.center().y();
    const bool beside = placed.cell.right() - picture.right() - 2 >= mark->width();
    if (beside)
        mark->move(picture.right() + 2, middle - mark->height() / 2);
    else
        mark->move(placed.cell.right() - mark->width() + 1, placed.cell.top());

    if (feedback.KeySquares.isEmpty()) {
        // A key no square stands for (a typed answer, a letter the cell has
        // no square for) is written over the squares, which mean nothing for it.
        const int width = mark->x() - picture.left() - 2;
        key->setText(key->fontMetrics().elidedText(feedback.Key, Qt::ElideRight, std::max(0, width - 6)));
        key->setStyleSheet(styleOf(KeyRingColour, true));
        fitTightly(key);
        key->move(picture.left(), middle - key->height() / 2);
    } else if (const int keyLeft = mark->geometry().right() + 2;
               beside && placed.cell.right() - keyLeft + 1 >= key->width()) {
        key->move(keyLeft, middle - key->height() / 2);
    } else {
        key->hide();
    }
}

void SheetFeedbackLayer::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setClipRegion(event->region());
    p.setRenderHint(QPainter::Antialiasing);
    for (const PlacedCell &placed : m_cells) {
        const CellFeedback &cell = placed.feedback;
        const bool grid = cell.Kind == PanelKind::GridCell;
        if (!grid)
            p.fillRect(placed.cell, tint(cell.Right));
        for (int row = 0; row < cell.Rows.size(); ++row) {
            const RowFeedback &feedback = cell.Rows.at(row);
            const QRect picture = placed.rows.at(std::size_t(row));
            if (grid)
                p.fillRect(QRect(placed.cell.left() + 2, picture.top() - 1, placed.cell.width() - 4,
                                 picture.height() + 2),
                           tint(feedback.Right));
            p.setPen(QPen(KeyRingColour, 2.5));
            p.setBrush(Qt::NoBrush);
            for (int square : feedback.KeySquares) {
                const QRectF box(picture.left() + square * SquareSize, picture.top(), SquareSize, SquareSize);
                p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
            }
        }
        p.setPen(QPen(cell.Right ? RightColour : WrongColour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(placed.cell).adjusted(1, 1, -1, -1));
    }
}
