// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ColourKeyShape.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <array>
#include <vector>

namespace Wisplet::ColourKeyShape {

namespace {

constexpr quint32 RgbBits = 0x00FFFFFFu;
// Rectangles reserved up front at most (16 MiB); a larger shape grows as it goes.
constexpr std::size_t MaxReservedRects = std::size_t(1) << 20;

struct Run {
    int x0;   // first pixel
    int x1;   // one past the last
};

// Gathers the runs of each row and hands them out as the y-x banded
// rectangles QRegion::setRects() expects: a row equal to the band above
// makes that band one row taller.
class Bands
{
public:
    explicit Bands(QSize size)
    {
        // The most a picture can need, a rectangle for every other pixel,
        // so the list does not move while it grows (moving a checkerboard's
        // list cost more than building it): reserved pages that are never
        // written cost no memory.
        const std::size_t worst = std::size_t(size.height()) * std::size_t((size.width() + 1) / 2);
        m_rects.reserve(std::min(worst, MaxReservedRects));
        m_row.reserve(std::size_t((size.width() + 1) / 2));
    }

    std::vector<Run> &row() { return m_row; }

    void endRow(int y)
    {
        if (m_row.empty())
            return;
        if (extendsBand(y)) {
            for (std::size_t k = m_bandStart; k < m_rects.size(); ++k)
                m_rects[k].setBottom(y);
        } else {
            m_bandStart = m_rects.size();
            for (const Run &run : m_row)
                m_rects.emplace_back(run.x0, y, run.x1 - run.x0, 1);
        }
        m_bandBottom = y;
        m_row.clear();
    }

    QRegion region() const
    {
        QRegion result;
        if (!m_rects.empty())
            result.setRects(m_rects.data(), int(m_rects.size()));
        return result;
    }

private:
    bool extendsBand(int y) const
    {
        if (m_rects.empty() || m_bandBottom != y - 1 || m_rects.size() - m_bandStart != m_row.size())
            return false;
        for (std::size_t k = 0; k < m_row.size(); ++k) {
            const QRect &r = m_rects[m_bandStart + k];
            if (r.left() != m_row[k].x0 || r.right() != m_row[k].x1 - 1)
                return false;
        }
        return true;
    }

    std::vector<QRect> m_rects;
    std::vector<Run> m_row;
    std::size_t m_bandStart = 0;
    int m_bandBottom = -2;
};

// Appends the runs of the pixels of one row for which opaque(x) holds. The
// two inner loops each run along a stretch of equal pixels without other
// branches: a picture's rows are mostly long stretches.
template<typename Opaque>
void scanRow(int width, std::vector<Run> &runs, Opaque opaque)
{
    int x = 0;
    while (x < width) {
        while (x < width && !opaque(x))
            ++x;
        if (x == width)
            return;
        const int start = x;
        while (x < width && opaque(x))
            ++x;
        runs.push_back({start, x});
    }
}

QRegion ofTrueColour(const QImage &image, quint32 key)
{
    Bands bands(image.size());
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        scanRow(width, bands.row(), [pixels, key](int x) { return (pixels[x] & RgbBits) != key; });
        bands.endRow(y);
    }
    return bands.region();
}

// A palette picture (the built-in bulb is one) is decided per palette entry.
QRegion ofIndexed(const QImage &image, quint32 key)
{
    std::array<bool, 256> opaqueIndex {};
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < 256; ++i)
        // An index beyond the table reads as black, as QImage::pixel() has it.
        opaqueIndex[std::size_t(i)] = ((i < table.size() ? table.at(i) : qRgb(0, 0, 0)) & RgbBits) != key;
    Bands bands(image.size());
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar *pixels = image.constScanLine(y);
        scanRow(width, bands.row(), [pixels, &opaqueIndex](int x) { return opaqueIndex[pixels[x]]; });
        bands.endRow(y);
    }
    return bands.region();
}

} // namespace

QRegion region(const QImage &image, const QColor &key)
{
    if (image.isNull())
        return QRegion();
    const quint32 rgb = key.rgb() & RgbBits;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return ofTrueColour(image, rgb);
    case QImage::Format_Indexed8:
        return ofIndexed(image, rgb);
    default:
        // Straight (not premultiplied) colours: a pixel's own red, green and blue.
        return ofTrueColour(image.convertToFormat(QImage::Format_ARGB32), rgb);
    }
}

} // namespace Wisplet::ColourKeyShape
