#include "TextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace {

// A line of printed Ukrainian text never begins with a dash: the space
// before it does not break. Same length, so format ranges stay in place.
QString keepDashesWithWordBefore(QString text)
{
    return text.replace(QStringLiteral(" \u2014"), QStringLiteral("\u00A0\u2014"));
}

} // namespace

TextBlock::TextBlock(const QString &text, const QFont &font, qreal width,
                     const QList<QTextLayout::FormatRange> &formats)
    : m_layout(std::make_unique<QTextLayout>(keepDashesWithWordBefore(text), font))
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    m_layout->setTextOption(option);
    m_layout->setFormats(formats);
    // A little more air between lines than the font's own spacing reads
    // better in pictures of dense school text.
    const qreal lineStep = std::ceil(QFontMetricsF(font).height() * 1.22);
    m_layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + (lineStep - line.height()) / 2));
        y += lineStep;
    }
    m_layout->endLayout();
    m_height = y;
}

void TextBlock::draw(QPainter &painter, QPointF topLeft) const
{
    m_layout->draw(&painter, topLeft);
}
