#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

// One paragraph wrapped to a width, measured before it is drawn, so that a
// picture can be laid out (and refused when it does not fit) before any ink.
class TextBlock {
public:
    TextBlock(const QString &text, const QFont &font, qreal width, const QList<QTextLayout::FormatRange> &formats = {});

    qreal height() const { return m_height; }
    int lineCount() const { return m_layout->lineCount(); }
    void draw(QPainter &painter, QPointF topLeft) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_height = 0;
};
