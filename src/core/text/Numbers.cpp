#include "core/text/Numbers.h"

namespace {

std::optional<int> parseDigits(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-')) {
        negative = text.at(pos) == u'-';
        ++pos;
    }
    const qsizetype digitsStart = pos;
    long long value = 0;
    while (pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        value = value * 10 + (text.at(pos).unicode() - u'0');
        if (value > 1'000'000'000) {
            pos = start;
            return std::nullopt;
        }
        ++pos;
    }
    if (pos == digitsStart) {
        pos = start;
        return std::nullopt;
    }
    return int(negative ? -value : value);
}

qsizetype skipBlanks(const QString &text, qsizetype pos)
{
    while (pos < text.size() && text.at(pos).unicode() <= 32)
        ++pos;
    return pos;
}

} // namespace

namespace Numbers {

std::optional<int> wholeNumber(const QString &text)
{
    qsizetype pos = skipBlanks(text, 0);
    std::optional<int> value = parseDigits(text, pos);
    if (!value || skipBlanks(text, pos) != text.size())
        return std::nullopt;
    return value;
}

std::optional<int> leadingNumber(const QString &text)
{
    qsizetype pos = skipBlanks(text, 0);
    return parseDigits(text, pos);
}

} // namespace Numbers
