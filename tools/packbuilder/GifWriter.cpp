#include "GifWriter.h"

#include <QHash>
#include <QList>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace GifWriter {

namespace {

void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Codes of variable width, least significant bit first, cut into the
// sub-blocks of at most 255 bytes that GIF wants.
class CodeStream {
public:
    void write(int code, int width)
    {
        m_buffer |= std::uint32_t(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.push_back(std::uint8_t(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }

    void appendBlocks(QByteArray &out)
    {
        if (m_bits > 0) {
            m_bytes.push_back(std::uint8_t(m_buffer & 0xFF));
            m_bits = 0;
            m_buffer = 0;
        }
        for (std::size_t at = 0; at < m_bytes.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, m_bytes.size() - at);
            out.append(char(length));
            out.append(reinterpret_cast<const char *>(m_bytes.data() + at), qsizetype(length));
        }
        out.append(char(0));
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_buffer = 0;
    int m_bits = 0;
};

void compress(const std::vector<std::uint8_t> &pixels, int minCodeSize, QByteArray &out)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    constexpr int MaxCode = 4096;
    int next = clear + 2;
    int width = minCodeSize + 1;
    std::unordered_map<std::uint32_t, int> table;
    CodeStream codes;
    codes.write(clear, width);
    if (pixels.empty()) {
        codes.write(end, width);
        codes.appendBlocks(out);
        return;
    }
    int prefix = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::uint32_t key = (std::uint32_t(prefix) << 8) | pixels[i];
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        codes.write(prefix, width);
        if (next < MaxCode) {
            table.emplace(key, next++);
            // The reader adds its entries one code later than we do, so it
            // widens its codes when our next free code has passed the limit.
            if (next > (1 << width) && width < 12)
                ++width;
        } else {
            codes.write(clear, width);
            table.clear();
            next = clear + 2;
            width = minCodeSize + 1;
        }
        prefix = pixels[i];
    }
    codes.write(prefix, width);
    codes.write(end, width);
    codes.appendBlocks(out);
}

} // namespace

QByteArray encode(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();

    QList<QRgb> palette;
    QHash<QRgb, int> index;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(w) * std::size_t(h));
    bool exact = true;
    for (int y = 0; y < h && exact; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb colour = line[x] | 0xFF000000u;
            auto it = index.constFind(colour);
            if (it == index.constEnd()) {
                if (palette.size() == 256) {
                    exact = false;
                    break;
                }
                it = index.insert(colour, int(palette.size()));
                palette.append(colour);
            }
            pixels.push_back(std::uint8_t(*it));
        }
    }
    if (!exact) {
        const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
        palette = indexed.colorTable();
        pixels.clear();
        for (int y = 0; y < h; ++y) {
            const uchar *line = indexed.constScanLine(y);
            pixels.insert(pixels.end(), line, line + w);
        }
    }

    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;

    QByteArray out("GIF89a");
    put16(out, w);
    put16(out, h);
    out.append(char(0x80 | ((bits - 1) << 4) | (bits - 1))); // global colour table of 2^bits
    out.append(char(0));                                     // background colour index
    out.append(char(0));                                     // square pixels
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb colour = i < palette.size() ? palette.at(i) : qRgb(0, 0, 0);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append(char(0x2C)); // image descriptor
    put16(out, 0);
    put16(out, 0);
    put16(out, w);
    put16(out, h);
    out.append(char(0));
    const int minCodeSize = std::max(2, bits);
    out.append(char(minCodeSize));
    compress(pixels, minCodeSize, out);
    out.append(char(0x3B));
    return out;
}

} // namespace GifWriter
