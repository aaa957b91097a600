// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/Outline.h"

#include <Wisplet/Enums.h>

#include "host/WindowSystem.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Wisplet::Outline {

namespace {

// Points 0..70 make the region; 71 and 72 round the top-left corner of the
// border only.
constexpr int RegionPoints = 71;

// The one line rasteriser of both the region's edge and the border, so the
// two agree pixel for pixel. Both end pixels are plotted.
template<typename Plot>
void rasterLine(QPoint from, QPoint to, Plot plot)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x, y);
        if (x == to.x() && y == to.y())
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

struct Span {
    int y;
    int x0;   // inclusive
    int x1;   // inclusive
};

// Collects pixels and runs, then hands them out as the y-x banded,
// vertically coalesced rectangles QRegion::setRects() expects.
class SpanSet
{
public:
    void addSpan(int y, int x0, int x1) { m_spans.push_back({y, x0, x1}); }

    void addPixel(int x, int y)
    {
        // Bresenham runs along a row come in order: grow the last run.
        if (!m_spans.empty()) {
            Span &last = m_spans.back();
            if (last.y == y && (x == last.x1 + 1 || x == last.x0 - 1 || (x >= last.x0 && x <= last.x1))) {
                last.x0 = std::min(last.x0, x);
                last.x1 = std::max(last.x1, x);
                return;
            }
        }
        m_spans.push_back({y, x, x});
    }

    void addLine(QPoint from, QPoint to)
    {
        // A row is one run, however long: the balloon's top and bottom edges.
        if (from.y() == to.y()) {
            addSpan(from.y(), std::min(from.x(), to.x()), std::max(from.x(), to.x()));
            return;
        }
        rasterLine(from, to, [this](int x, int y) { addPixel(x, y); });
    }

    std::vector<QRect> rects()
    {
        const std::vector<Span> sorted = sortedByRow();
        std::vector<Span> rows;
        rows.reserve(sorted.size());
        for (const Span &s : sorted) {
            if (!rows.empty() && rows.back().y == s.y && s.x0 <= rows.back().x1 + 1)
                rows.back().x1 = std::max(rows.back().x1, s.x1);
            else
                rows.push_back(s);
        }

        std::vector<QRect> out;
        out.reserve(rows.size());
        std::size_t band = 0;   // first rect of the band that the next row may extend
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i;
            while (j < rows.size() && rows[j].y == rows[i].y)
                ++j;
            const int y = rows[i].y;
            bool extends = out.size() - band == j - i && !out.empty() && out.back().bottom() == y - 1;
            for (std::size_t k = 0; extends && k < j - i; ++k)
                extends = out[band + k].left() == rows[i + k].x0 && out[band + k].right() == rows[i + k].x1;
            if (extends) {
                for (std::size_t k = 0; k < j - i; ++k)
                    out[band + k].setBottom(y);
            } else {
                band = out.size();
                for (std::size_t k = i; k < j; ++k)
                    out.emplace_back(QPoint(rows[k].x0, y), QPoint(rows[k].x1, y));
            }
            i = j;
        }
        return out;
    }

private:
    // Counting sort on y, then x within a row: every row holds only a few
    // runs, and the region is rebuilt on every placement.
    std::vector<Span> sortedByRow() const
    {
        if (m_spans.empty())
            return {};
        const auto [lo, hi] = std::minmax_element(m_spans.begin(), m_spans.end(),
                                                  [](const Span &a, const Span &b) { return a.y < b.y; });
        const int yMin = lo->y;
        std::vector<std::size_t> start(std::size_t(hi->y - yMin) + 2, 0);
        for (const Span &s : m_spans)
            ++start[std::size_t(s.y - yMin) + 1];
        for (std::size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        std::vector<Span> sorted(m_spans.size());
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (const Span &s : m_spans)
            sorted[fill[std::size_t(s.y - yMin)]++] = s;
        for (std::size_t row = 0; row + 1 < start.size(); ++row) {
            const auto first = sorted.begin() + std::ptrdiff_t(start[row]);
            const auto last = sorted.begin() + std::ptrdiff_t(start[row + 1]);
            // Insertion sort: a handful of runs per row.
            for (auto it = first; it != last; ++it)
                for (auto j = it; j != first && (j - 1)->x0 > j->x0; --j)
                    std::iter_swap(j, j - 1);
        }
        return sorted;
    }

    std::vector<Span> m_spans;
};

qint64 cross(QPoint u, QPoint v) { return qint64(u.x()) * v.y() - qint64(u.y()) * v.x(); }
qint64 dot(QPoint u, QPoint v) { return qint64(u.x()) * v.x() + qint64(u.y()) * v.y(); }

// A tail the corner does not select folds back on its edge: with F = 0 and a
// side tail the bottom edge runs out to x = -10 and back. That fold has no
// area, so the fill ignores it, but its boundary pixels would show as a stray
// line; drop such folds (and repeated points) before rasterising the edge.
std::vector<QPoint> withoutFolds(const QList<QPoint> &outline)
{
    std::vector<QPoint> q(outline.cbegin(), outline.cbegin() + RegionPoints);
    bool changed = true;
    while (changed && q.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < q.size() && q.size() >= 3;) {
            const QPoint a = q[(i + q.size() - 1) % q.size()];
            const QPoint b = q[i];
            const QPoint c = q[(i + 1) % q.size()];
            const QPoint in = b - a;
            const QPoint out = c - b;
            if (in.isNull() || (cross(in, out) == 0 && dot(in, out) <= 0)) {
                q.erase(q.begin() + std::ptrdiff_t(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    return q;
}

// Pixels whose position lies strictly inside the polygon, odd-even rule.
// The edge pixels themselves come from rasterLine().
void addInterior(SpanSet &set, const std::vector<QPoint> &poly)
{
    struct Edge {
        int ylo;
        int yhi;   // exclusive: a vertex row counts once
        QPoint a;
        QPoint b;
    };
    std::vector<Edge> edges;
    edges.reserve(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const QPoint a = poly[i];
        const QPoint b = poly[(i + 1) % poly.size()];
        if (a.y() != b.y())
            edges.push_back({std::min(a.y(), b.y()), std::max(a.y(), b.y()), a, b});
    }
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge &l, const Edge &r) { return l.ylo < r.ylo; });
    int yEnd = edges.front().yhi;
    for (const Edge &e : edges)
        yEnd = std::max(yEnd, e.yhi);

    std::vector<const Edge *> active;
    std::vector<double> xs;
    std::size_t next = 0;
    for (int y = edges.front().ylo; y < yEnd; ++y) {
        while (next < edges.size() && edges[next].ylo == y)
            active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge *e) { return e->yhi <= y; });
        xs.clear();
        for (const Edge *e : active)
            xs.push_back(e->a.x() + double(y - e->a.y()) * (e->b.x() - e->a.x()) / (e->b.y() - e->a.y()));
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            const int x0 = int(std::floor(xs[k])) + 1;
            const int x1 = int(std::ceil(xs[k + 1])) - 1;
            if (x0 <= x1)
                set.addSpan(y, x0, x1);
        }
    }
}

// Rows between vertices where only vertical edges pass are all alike: a
// tall balloon's sides run for thousands of them. Each such stretch is built
// as one row and stretched back afterwards, so a region costs its vertices,
// not its height. Every other row (a vertex's, or one a slanted edge
// crosses) is kept one for one, so slanted edges rasterise as they are.
class RowStretches
{
public:
    explicit RowStretches(const std::vector<QPoint> &poly)
    {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const QPoint a = poly[i];
            const QPoint b = poly[(i + 1) % poly.size()];
            if (a.x() != b.x()) {
                for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y)
                    m_keyRows.push_back(y);
            } else {
                m_keyRows.push_back(a.y());
            }
        }
        std::sort(m_keyRows.begin(), m_keyRows.end());
        m_keyRows.erase(std::unique(m_keyRows.begin(), m_keyRows.end()), m_keyRows.end());
        for (std::size_t i = 0; i < m_keyRows.size(); ++i) {
            if (i > 0 && m_keyRows[i] - m_keyRows[i - 1] > 1)
                m_rows.push_back({m_keyRows[i - 1] + 1, m_keyRows[i] - 1});
            m_keyIndex.push_back(int(m_rows.size()));
            m_rows.push_back({m_keyRows[i], m_keyRows[i]});
        }
    }

    // The polygon with each stretch one row tall.
    std::vector<QPoint> squeezed(const std::vector<QPoint> &poly) const
    {
        std::vector<QPoint> out;
        out.reserve(poly.size());
        for (const QPoint &point : poly) {
            const auto it = std::lower_bound(m_keyRows.begin(), m_keyRows.end(), point.y());
            out.emplace_back(point.x(), m_keyIndex[std::size_t(it - m_keyRows.begin())]);
        }
        return out;
    }

    // A rectangle of the squeezed polygon, its rows stretched back.
    QRect stretched(const QRect &rect) const
    {
        return QRect(QPoint(rect.left(), m_rows[std::size_t(rect.top())].first),
                     QPoint(rect.right(), m_rows[std::size_t(rect.bottom())].second));
    }

private:
    std::vector<int> m_keyRows;                // sorted
    std::vector<int> m_keyIndex;               // the squeezed row of each key row
    std::vector<std::pair<int, int>> m_rows;   // the first and last row each squeezed row stands for
};

} // namespace

QList<QPoint> points(const Params &p)
{
    const bool right = p.corner == wpArrowRight;
    const bool left = p.corner == wpArrowLeft;
    const bool downL = p.corner == wpArrowDownL;
    const bool downR = p.corner == wpArrowDownR;
    const int W = p.W;
    const int H = p.H;
    const int A = p.A;
    const int F = p.F;
    // An unselected side tail collapses onto x = W + 36 (right) or x = 18 (left).
    const auto r = [&](int onTail) { return W + (right ? onTail : 36); };
    const auto l = [&](int onTail) { return left ? onTail : 18; };

    return {
        {23, 0}, {W + 31, 0}, {W + 32, 1}, {W + 33, 1}, {W + 34, 2},
        {W + 35, 3}, {W + 35, 4}, {W + 36, 5}, {W + 36, 6}, {W + 36, A + 7},
        {r(37), A + 8}, {r(54), A + 8}, {r(52), A + 9}, {r(51), A + 10}, {r(50), A + 10},
        {r(49), A + 11}, {r(48), A + 11}, {r(47), A + 12}, {r(46), A + 12}, {r(45), A + 13},
        {r(44), A + 13}, {r(43), A + 14}, {r(42), A + 14}, {r(41), A + 15}, {r(40), A + 15},
        {r(39), A + 16}, {r(38), A + 16}, {r(37), A + 17},
        {W + 36, A + 18}, {W + 36, H + 23}, {W + 35, H + 24}, {W + 35, H + 25}, {W + 34, H + 26},
        {W + 33, H + 27}, {W + 32, H + 27}, {W + 31, H + 28},
        {downL ? F + 10 : F, H + 28}, {F, (downL || downR) ? H + 44 : H + 28}, {downL ? F : F - 10, H + 28},
        {23, H + 28}, {22, H + 27}, {21, H + 27}, {20, H + 26}, {19, H + 25},
        {19, H + 24}, {18, H + 23}, {18, A + 18},
        {l(17), A + 17}, {l(16), A + 16}, {l(15), A + 16}, {l(14), A + 15}, {l(13), A + 15},
        {l(12), A + 14}, {l(11), A + 14}, {l(10), A + 13}, {l(9), A + 13}, {l(8), A + 12},
        {l(7), A + 12}, {l(6), A + 11}, {l(5), A + 11}, {l(4), A + 10}, {l(3), A + 10},
        {l(2), A + 9}, {l(1), A + 9}, {l(0), A + 8}, {l(17), A + 8},
        {18, A + 7}, {18, 5}, {19, 4}, {19, 3}, {20, 2}, {21, 1}, {22, 1}, {23, 0},
    };
}

namespace {

// What a shape costs to build once: its region and the border's pixel runs,
// and the border in device pixels at the last ratio asked for.
struct Shape {
    QRegion region;
    std::vector<QRect> border;   // logical pixels
    mutable qreal deviceRatio = 0;
    mutable QRegion deviceBorder;
};

QRegion buildRegion(const Params &p)
{
    // Fill plus edge pixels: a bare polygon fill would drop the right and
    // bottom edges (the right tail's tip, the bottom tail's tip, the body's
    // right column and bottom row), where the border must stay visible.
    //
    // Top-left corner: the region closes along 70 -> 0, (20,2) to (23,0),
    // which rasterises to (20,2) (21,1) (22,1) (23,0), the very pixels the
    // border draws through points 71 and 72. So the whole corner of the
    // border is visible; of the line (0,0) -> p0 only (23,0) is.
    const std::vector<QPoint> outline = withoutFolds(points(p));
    const RowStretches stretches(outline);
    const std::vector<QPoint> poly = stretches.squeezed(outline);
    SpanSet set;
    addInterior(set, poly);
    for (std::size_t i = 0; i < poly.size(); ++i)
        set.addLine(poly[i], poly[(i + 1) % poly.size()]);
    std::vector<QRect> rects = set.rects();
    for (QRect &rect : rects)
        rect = stretches.stretched(rect);
    QRegion result;
    result.setRects(rects.data(), int(rects.size()));
    return result;
}

std::vector<QRect> buildBorder(const Params &p)
{
    const QList<QPoint> outline = points(p);
    SpanSet set;
    set.addLine(QPoint(0, 0), outline.first());
    for (qsizetype i = 1; i < outline.size(); ++i)
        set.addLine(outline[i - 1], outline[i]);
    return set.rects();
}

// Most recently used first. A following balloon flips between a few
// placements, and each balloon shown asks for its shape from the placement
// and from every paint; a handful of entries covers them. Windows live on
// the GUI thread, and so does this list.
constexpr std::size_t KeptShapes = 8;

std::shared_ptr<const Shape> shapeOf(const Params &p)
{
    static std::vector<std::pair<Params, std::shared_ptr<const Shape>>> kept;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == p) {
            std::rotate(kept.begin(), it, it + 1);
            return kept.front().second;
        }
    }
    auto shape = std::make_shared<Shape>();
    shape->region = buildRegion(p);
    shape->border = buildBorder(p);
    if (kept.size() == KeptShapes)
        kept.pop_back();
    kept.insert(kept.begin(), {p, shape});
    return shape;
}


// At a fractional ratio a logical pixel covers one device pixel or two by
// turns, so the logical border mapped as it is comes out one device pixel
// thick on one side and two on another. Along the region's edge each side
// gets a strip of the same thickness instead, laid from the edge inwards over
// the edge pixel's extent; the strip may reach one device pixel into the
// inner neighbour, never outside the shape. Border pixels off the edge (where
// lines cross inside, or run outside the region) keep their mapped pixels.
QRegion buildDeviceBorder(const Shape &shape, qreal ratio)
{
    QRegion logical;
    logical.setRects(shape.border.data(), int(shape.border.size()));
    const QRegion &r = shape.region;
    const QRegion leftEdge = r - r.translated(1, 0);
    const QRegion rightEdge = r - r.translated(-1, 0);
    const QRegion topEdge = r - r.translated(0, 1);
    const QRegion bottomEdge = r - r.translated(0, -1);
    const int t = borderWidth(ratio);
    QRegion strips;
    for (const QRect &e : leftEdge) {
        const QRect d = WindowSystem::toDevicePixels(e, ratio);
        strips += QRect(d.left(), d.top(), t, d.height());
    }
    for (const QRect &e : rightEdge) {
        const QRect d = WindowSystem::toDevicePixels(e, ratio);
        strips += QRect(d.right() + 1 - t, d.top(), t, d.height());
    }
    for (const QRect &e : topEdge) {
        const QRect d = WindowSystem::toDevicePixels(e, ratio);
        strips += QRect(d.left(), d.top(), d.width(), t);
    }
    for (const QRect &e : bottomEdge) {
        const QRect d = WindowSystem::toDevicePixels(e, ratio);
        strips += QRect(d.left(), d.bottom() + 1 - t, d.width(), t);
    }
    const QRegion edge = leftEdge + rightEdge + topEdge + bottomEdge;
    const QRegion deviceShape = WindowSystem::toDevicePixels(r, ratio);
    return (strips & deviceShape) + WindowSystem::toDevicePixels(logical - edge, ratio);
}

} // namespace

QRegion region(const Params &p)
{
    return shapeOf(p)->region;
}

int borderWidth(qreal ratio)
{
    return std::max(1, qRound(ratio));
}

QRegion deviceBorder(const Params &p, qreal ratio)
{
    const std::shared_ptr<const Shape> shape = shapeOf(p);
    if (shape->deviceRatio != ratio) {
        shape->deviceBorder = buildDeviceBorder(*shape, ratio);
        shape->deviceRatio = ratio;
    }
    return shape->deviceBorder;
}

void drawBorder(QPainter &painter, const Params &p, const QColor &colour)
{
    // Whole-pixel rectangles rather than pen lines: each pixel is painted once,
    // even with a translucent colour. They are filled in device pixels, mapped
    // as the window's shape is (WindowSystem::setShape), so at any ratio the
    // outermost device pixels of the shape are the border's.
    const qreal ratio = painter.device()->devicePixelRatio();
    const QRegion border = deviceBorder(p, ratio);
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    for (const QRect &rect : border)
        painter.fillRect(rect, colour);
    painter.restore();
}

QSize minimumWindowSize(const Params &p)
{
    return QSize(p.W + WindowExtraWidth, p.H + WindowExtraHeight);
}

} // namespace Wisplet::Outline
