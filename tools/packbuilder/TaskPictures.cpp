#include "TaskPictures.h"

#include "PictureStyle.h"
#include "TextBlock.h"

#include <QPainter>
#include <QTextCharFormat>

#include <cmath>
#include <functional>
#include <optional>

namespace TaskPictures {

namespace {

using namespace PictureStyle;

constexpr int SideMargin = 20;
constexpr int TopMargin = 16;
constexpr int BottomMargin = 16;
const QString Letters = QStringLiteral("АБВГД");

// Painters on the image work in the picture's own pixels whatever the scale,
// so the layout is the same at every scale.
QImage paperImage(int width, int height, int scale = 1)
{
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Paper);
    return image;
}

void drawFrame(QPainter &painter, int width, int height)
{
    // Filled edges rather than a stroked outline: a stroke straddles the
    // pixel grid, and at double size would leave the outermost pixels bare.
    painter.fillRect(QRectF(0, 0, width, 1), Frame);
    painter.fillRect(QRectF(0, height - 1, width, 1), Frame);
    painter.fillRect(QRectF(0, 0, 1, height), Frame);
    painter.fillRect(QRectF(width - 1, 0, 1, height), Frame);
}

// Lays out and, when a painter is given, draws; either way returns the height
// used, so that the same code measures and paints.
class Flow {
public:
    Flow(QPainter *painter, int pixelSize) : m_painter(painter), m_size(pixelSize) {}

    qreal y = TopMargin;

    qreal paragraph(const QString &text, qreal x, qreal width, const QFont &font, const QColor &color,
                    const QList<QTextLayout::FormatRange> &formats = {})
    {
        const TextBlock block(text, font, width, formats);
        if (m_painter) {
            m_painter->setPen(color);
            block.draw(*m_painter, QPointF(x, y));
        }
        return block.height();
    }

    void wording(const QString &text, qreal width)
    {
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).trimmed().isEmpty()) {
                y += std::round(m_size * 0.5);
                continue;
            }
            y += paragraph(lines.at(i), SideMargin, width, font(m_size), Ink);
            if (i + 1 < lines.size())
                y += std::round(m_size * 0.3);
        }
    }

    // A lettered or numbered item with its mark hanging to the left of the text.
    qreal item(const QString &mark, const QString &text, qreal x, qreal width, qreal top)
    {
        const qreal indent = std::round(m_size * 1.9);
        const qreal saved = y;
        y = top;
        const qreal markHeight = paragraph(mark, x, indent, font(m_size, true), Accent);
        const qreal textHeight = paragraph(text, x + indent, width - indent, font(m_size), Ink);
        y = saved;
        return std::max(markHeight, textHeight);
    }

    int size() const { return m_size; }
    QPainter *painter() const { return m_painter; }

private:
    QPainter *m_painter;
    int m_size;
};

qreal layoutTask(const TaskSource &task, int size, QPainter *painter)
{
    Flow flow(painter, size);
    const qreal width = TaskWidth - 2 * SideMargin;
    flow.wording(task.wording, width);
    const qreal itemGap = std::round(size * 0.45);

    if (task.kind == AnswerKind::Single || task.kind == AnswerKind::Multiple) {
        flow.y += std::round(size * 0.9);
        for (qsizetype i = 0; i < task.options.size(); ++i) {
            flow.y += flow.item(Letters.at(i), task.options.at(i), SideMargin, width, flow.y);
            if (i + 1 < task.options.size())
                flow.y += itemGap;
        }
    } else if (task.kind == AnswerKind::Grid) {
        flow.y += std::round(size * 0.9);
        const qreal gutter = 32;
        const qreal column = (width - gutter) / 2;
        const qreal top = flow.y;
        qreal left = top;
        for (qsizetype i = 0; i < task.rows.size(); ++i) {
            left += flow.item(QString::number(i + 1), task.rows.at(i), SideMargin, column, left);
            if (i + 1 < task.rows.size())
                left += itemGap;
        }
        qreal right = top;
        for (qsizetype i = 0; i < task.columns.size(); ++i) {
            right += flow.item(Letters.at(i), task.columns.at(i), SideMargin + column + gutter, column, right);
            if (i + 1 < task.columns.size())
                right += itemGap;
        }
        flow.y = std::max(left, right);
        if (painter) {
            painter->setPen(QPen(Rule, 1));
            const qreal x = std::round(SideMargin + column + gutter / 2) + 0.5;
            painter->drawLine(QPointF(x, top - 2), QPointF(x, flow.y + 2));
        }
    }
    return flow.y + BottomMargin;
}

std::optional<QString> undrawableIn(const QStringList &texts)
{
    for (const QString &text : texts)
        if (const std::optional<QChar> c = undrawable(text))
            return QStringLiteral("символ «%1» (U+%2) не вдається намалювати жодним шрифтом; замініть його.")
                .arg(*c)
                .arg(QString::number(c->unicode(), 16).toUpper().rightJustified(4, u'0'));
    return std::nullopt;
}

QPainter::RenderHints textHints()
{
    return QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
}

} // namespace

Drawn task(const TaskSource &task, int scale)
{
    if (auto problem = undrawableIn(QStringList{task.wording} + task.options + task.rows + task.columns))
        return {{}, *problem};
    for (int size = LargestPixelSize; size >= SmallestPixelSize; --size) {
        if (layoutTask(task, size, nullptr) > TaskMaxHeight)
            continue;
        QImage image = paperImage(TaskWidth, TaskMaxHeight, scale);
        QPainter painter(&image);
        painter.setRenderHints(textHints());
        layoutTask(task, size, &painter);
        drawFrame(painter, TaskWidth, TaskMaxHeight);
        painter.end();
        return {image, {}};
    }
    const qreal needed = layoutTask(task, SmallestPixelSize, nullptr);
    return {{},
            QStringLiteral("умова з варіантами не вміщується в малюнок завдання %1 × %2 px навіть "
                           "дрібнішим шрифтом (потрібно %3 px заввишки). Скоротіть умову або "
                           "варіанти.")
                .arg(TaskWidth)
                .arg(TaskMaxHeight)
                .arg(int(std::ceil(needed)))};
}

namespace {

qreal layoutTheory(const TaskSource &task, QPainter *painter)
{
    const int size = LargestPixelSize;
    Flow flow(painter, size);
    const qreal width = TheoryWidth - 2 * SideMargin;
    flow.y += flow.paragraph(task.theoryTitle, SideMargin, width, font(size + 3, true), Accent);
    flow.y += 6;
    if (painter) {
        painter->setPen(QPen(Accent, 2));
        painter->drawLine(QPointF(SideMargin, flow.y), QPointF(SideMargin + 64, flow.y));
    }
    flow.y += 12;
    flow.wording(task.theoryRule, width);
    flow.y += std::round(size * 0.9);

    // The example sits in a tinted box, led by "Приклад:".
    const qreal padding = 12;
    const qreal boxTop = flow.y;
    const qreal innerWidth = width - 2 * padding;
    const QString label = QStringLiteral("Приклад:");
    QStringList lines = task.theoryExample.split(u'\n');
    lines.first() = label + QStringLiteral(" ") + lines.first();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Accent);
    const QList<QTextLayout::FormatRange> labelFormat{{0, int(label.size()), bold}};

    qreal inner = 0;
    QList<qreal> heights;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TextBlock block(lines.at(i), font(size), innerWidth,
                              i == 0 ? labelFormat : QList<QTextLayout::FormatRange>{});
        heights.append(block.height());
        inner += block.height() + (i + 1 < lines.size() ? std::round(size * 0.3) : 0);
    }
    const qreal boxHeight = inner + 2 * padding - 4;
    if (painter) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ExampleBackground);
        painter->drawRoundedRect(QRectF(SideMargin, boxTop, width, boxHeight), 6, 6);
        painter->setBrush(Accent);
        painter->drawRoundedRect(QRectF(SideMargin, boxTop, 4, boxHeight), 2, 2);
        qreal y = boxTop + padding - 2;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            flow.y = y;
            flow.paragraph(lines.at(i), SideMargin + padding, innerWidth, font(size), Ink,
                           i == 0 ? labelFormat : QList<QTextLayout::FormatRange>{});
            y += heights.at(i) + std::round(size * 0.3);
        }
    }
    return boxTop + boxHeight + BottomMargin + 2;
}

} // namespace

QStringList taskText(const TaskSource &task)
{
    QStringList lines = task.wording.split(u'\n');
    const auto items = [&lines](const QStringList &texts, const std::function<QString(qsizetype)> &mark) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            lines.append(mark(i) + u' ' + QString(texts.at(i)).replace(u'\n', u' '));
    };
    const auto letter = [](qsizetype i) { return QString(Letters.at(i)); };
    if (task.kind == AnswerKind::Single || task.kind == AnswerKind::Multiple) {
        items(task.options, letter);
    } else if (task.kind == AnswerKind::Grid) {
        items(task.rows, [](qsizetype i) { return QString::number(i + 1); });
        items(task.columns, letter);
    }
    return lines;
}

QStringList theoryText(const TaskSource &task)
{
    QStringList lines{task.theoryTitle};
    lines += task.theoryRule.split(u'\n');
    QStringList example = task.theoryExample.split(u'\n');
    example.first() = QStringLiteral("Приклад: ") + example.first();
    return lines + example;
}

QImage theory(const TaskSource &task, int scale)
{
    const int height = int(std::ceil(layoutTheory(task, nullptr)));
    QImage image = paperImage(TheoryWidth, height, scale);
    QPainter painter(&image);
    painter.setRenderHints(textHints());
    layoutTheory(task, &painter);
    drawFrame(painter, TheoryWidth, height);
    painter.end();
    return image;
}

namespace {

enum class SentenceLayout {
    List,  // one sentence a line, its number hanging at the left
    RunOn, // one paragraph, each sentence led by its number in brackets
};

qreal layoutPictureWindow(const QString &instruction, const QStringList &sentences, int size, SentenceLayout shape,
                          QPainter *painter)
{
    Flow flow(painter, size);
    flow.y += 2;
    const qreal width = PictureWindowWidth - 2 * SideMargin;
    flow.y += flow.paragraph(instruction, SideMargin, width, font(size, true), Accent);
    flow.y += std::round(size * 0.8);

    if (shape == SentenceLayout::List) {
        for (qsizetype i = 0; i < sentences.size(); ++i) {
            flow.y += flow.item(QStringLiteral("(%1)").arg(i + 1), sentences.at(i), SideMargin, width, flow.y);
            if (i + 1 < sentences.size())
                flow.y += std::round(size * 0.2);
        }
        return flow.y + BottomMargin;
    }

    QString text;
    QTextCharFormat number;
    number.setFontWeight(QFont::Bold);
    number.setForeground(Accent);
    QList<QTextLayout::FormatRange> formats;
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        if (!text.isEmpty())
            text += u' ';
        const QString mark = QStringLiteral("(%1)").arg(i + 1);
        formats.append({int(text.size()), int(mark.size()), number});
        text += mark + QChar(0x00A0) + sentences.at(i);
    }
    const TextBlock block(text, font(size), width, formats);
    if (painter) {
        painter->setPen(Ink);
        block.draw(*painter, QPointF(SideMargin, flow.y));
    }
    flow.y += block.height();
    return flow.y + BottomMargin;
}

} // namespace

Drawn pictureWindow(const QString &instruction, const QStringList &sentences)
{
    if (auto problem = undrawableIn(QStringList{instruction} + sentences))
        return {{}, *problem};
    // A sentence a line reads best; longer texts run on as one paragraph.
    for (SentenceLayout shape : {SentenceLayout::List, SentenceLayout::RunOn}) {
        for (int size = LargestPixelSize; size >= SmallestPixelSize; --size) {
            if (layoutPictureWindow(instruction, sentences, size, shape, nullptr) > PictureWindowHeight)
                continue;
            QImage image = paperImage(PictureWindowWidth, PictureWindowHeight);
            QPainter painter(&image);
            painter.setRenderHints(textHints());
            layoutPictureWindow(instruction, sentences, size, shape, &painter);
            drawFrame(painter, PictureWindowWidth, PictureWindowHeight);
            painter.end();
            return {image, {}};
        }
    }
    return {{},
            QStringLiteral("текст не вміщується в малюнок %1 × %2 px; скоротіть речення.")
                .arg(PictureWindowWidth)
                .arg(PictureWindowHeight)};
}

} // namespace TaskPictures
