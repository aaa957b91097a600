// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/SegmentedTextLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Wisplet {

namespace {

// Whether a character's bidirectional level could depend on text before its
// line: a right-to-left one, an Arabic number, or an explicit embedding.
bool holdsRightToLeft(const QString &text)
{
    // The directions looked for below start at this code point or above, so Latin, Greek and
    // Cyrillic text passes without a table lookup.
    constexpr char32_t FirstRightToLeft = 0x0590;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (c < FirstRightToLeft)
            continue;
        // Some right-to-left scripts lie beyond U+FFFF, and half of a surrogate pair does not tell
        // the direction of the whole character.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

SegmentedTextLayout::SegmentedTextLayout(const QString &text, const QFont &font, const QTextOption &option,
                                         const QList<QTextLayout::FormatRange> &formats, int segmentLength)
    : m_text(text)
    , m_font(font)
    , m_option(option)
    , m_formats(formats)
    , m_segmentLength(std::max(1, segmentLength))
    , m_leading(QFontMetricsF(font).leading())
{
    // Segments are shaped apart from each other, so text whose direction may depend on what came
    // earlier is kept in one segment. A text that fits one segment anyway needs no scan.
    if (m_text.size() > m_segmentLength && holdsRightToLeft(m_text))
        m_segmentLength = int(m_text.size());
    // Edited (replace()), a text shared with its giver would be copied then.
    m_text.detach();
}

SegmentedTextLayout::~SegmentedTextLayout() = default;

// Drops all broken lines, since each break depends on the width; breaking starts again from the
// beginning of the text at the next break call.
void SegmentedTextLayout::setLineWidth(qreal width)
{
    m_lineWidth = width;
    m_segments.clear();
    m_next = 0;
    m_lines = 0;
}

std::unique_ptr<QTextLayout> SegmentedTextLayout::layoutOf(int from, int length) const
{
    auto layout = std::make_unique<QTextLayout>(m_text.mid(from, length), m_font);
    layout->setTextOption(m_option);
    QList<QTextLayout::FormatRange> formats;
    // Formats count from the start of the text, a layout's from its own start. For a segment from
    // 100 of length 50, a range at 90 of length 20 is cut to 100 to 110 and becomes start 0,
    // length 10.
    for (const QTextLayout::FormatRange &range : m_formats) {
        const int start = std::max(range.start, from);
        const int end = std::min(range.start + range.length, from + length);
        if (start < end) {
            QTextLayout::FormatRange within = range;
            within.start = start - from;
            within.length = end - start;
            formats.append(within);
        }
    }
    layout->setFormats(formats);
    // Kept for drawing: shaped again, a segment would cost its layout on every paint.
    layout->setCacheEnabled(true);
    return layout;
}

// Breaks one more segment, starting at m_next, the first character not yet on a kept line. Returns
// whether the whole text is broken now.
bool SegmentedTextLayout::breakNext()
{
    if (isComplete())
        return true;
    const int from = m_next;
    const int rest = int(m_text.size()) - from;
    // Line positions count from the top of the whole text, so a segment goes on from the bottom of
    // the one before it. Starting at minus the leading puts the very first line at 0.
    const qreal above = m_segments.empty() ? -m_leading : m_segments.back().bottom;
    int length = std::min(m_segmentLength, rest);
    for (;;) {
        const bool last = length == rest;
        std::unique_ptr<QTextLayout> layout = layoutOf(from, length);
        int count = 0;
        qreal bottom = above;
        qreal bottomBeforeLast = above;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(m_lineWidth);
            // Tops are rounded up to whole numbers: with a leading of 1, a line after a bottom of
            // 15.2 starts at 17.
            const qreal top = std::ceil(bottom + m_leading);
            line.setPosition(QPointF(0, top));
            bottomBeforeLast = bottom;
            bottom = top + line.ascent() + line.descent();
            ++count;
        }
        layout->endLayout();
        // The last line of a segment that is not the text's last may be cut
        // short by the segment's end: it starts the next segment. A line
        // longer than the segment takes a longer one.
        if (!last && count < 2) {
            // The product is taken in 64 bits because it could exceed an int. The retries end at
            // the latest when the length reaches the rest of the text, which counts as last and is
            // accepted with any number of lines.
            length = int(std::min<qint64>(rest, qint64(length) * 4));
            continue;
        }
        // If a segment from 200 has lines starting at 0, 40 and 80 and more text follows, two are
        // kept and m_next becomes 280. The layout still holds the third line, so other methods
        // must go by lineCount and not by the layout's own count.
        const int kept = last ? count : count - 1;
        m_next = last ? int(m_text.size()) : from + layout->lineAt(kept).textStart();
        m_segments.push_back({from, std::move(layout), kept, last ? bottom : bottomBeforeLast});
        m_lines += kept;
        return isComplete();
    }
}

// Afterwards the character at position is on a kept line, unless the text ends before it.
void SegmentedTextLayout::breakThrough(int position)
{
    while (!isComplete() && m_next <= position)
        breakNext();
}

// Edits the text and drops only the segments the edit can affect; the caller has to break again
// from there. Earlier segments keep their layouts, which hold their own piece of the text.
void SegmentedTextLayout::replace(int from, int removed, const QString &inserted)
{
    if (removed == m_text.size())
        m_text = inserted;
    else
        m_text.replace(from, removed, inserted);
    // The segment holding the edit goes, and the one before it: its last
    // line may take words from the edited one, or give them.
    std::size_t holding = 0;
    while (holding + 1 < m_segments.size() && m_segments[holding + 1].from <= from)
        ++holding;
    // With segments from 0, 280 and 560, an edit at 600 is held by the third; the second goes too,
    // and breaking resumes at 280.
    const std::size_t kept = holding > 0 ? holding - 1 : 0;
    if (kept < m_segments.size()) {
        m_next = m_segments[kept].from;
        m_segments.erase(m_segments.begin() + std::ptrdiff_t(kept), m_segments.end());
    }
    m_lines = 0;
    for (const Segment &segment : m_segments)
        m_lines += segment.lineCount;
}

// Breaks segments for about four milliseconds, to be called again until it returns true. The clock
// is read only after a segment, so each call makes progress, and a long segment can overrun the
// slice.
bool SegmentedTextLayout::breakSome()
{
    constexpr qint64 SliceNs = 4'000'000;
    QElapsedTimer clock;
    clock.start();
    while (!breakNext()) {
        if (clock.nsecsElapsed() >= SliceNs)
            return false;
    }
    return true;
}

// Goes on until the last kept line ends below the given height, counted from the top of the text,
// or the text is complete.
void SegmentedTextLayout::breakUntil(qreal bottom)
{
    while (!isComplete() && (m_segments.empty() || m_segments.back().bottom <= bottom))
        breakNext();
}

int SegmentedTextLayout::height() const
{
    return m_segments.empty() ? 0 : int(std::ceil(m_segments.back().bottom));
}

int SegmentedTextLayout::estimatedHeight() const
{
    if (isComplete() || m_next == 0)
        return height();
    // Assumes that the rest fills lines as the broken part does: 1000 of 5000 characters reaching
    // down to 300 give 1500. The check above keeps m_next from being a zero divisor, and the
    // maximum keeps an unfinished text taller than its broken part.
    const double whole = m_segments.back().bottom * double(m_text.size()) / m_next;
    return std::max(height() + 1, int(std::ceil(whole)));
}

int SegmentedTextLayout::lineCount() const
{
    return m_lines;
}

// Finds the line by taking each segment's kept lines off the index. Only the start needs shifting
// to the whole text, as y already counts from its top; an index past the broken lines gives a
// default Line.
SegmentedTextLayout::Line SegmentedTextLayout::lineAt(int index) const
{
    for (const Segment &segment : m_segments) {
        if (index < segment.lineCount) {
            const QTextLine line = segment.layout->lineAt(index);
            return {segment.from + line.textStart(), line.textLength(), line.y(), line.height(), line.horizontalAdvance()};
        }
        index -= segment.lineCount;
    }
    return {};
}

// Finds the last segment starting at or before position, or null if there is none. A position past
// the broken text still yields the last segment, so callers must check the line themselves.
const SegmentedTextLayout::Segment *SegmentedTextLayout::segmentAt(int position) const
{
    const auto after = std::upper_bound(m_segments.begin(), m_segments.end(), position,
                                        [](int p, const Segment &segment) { return p < segment.from; });
    return after == m_segments.begin() ? nullptr : &*(after - 1);
}

int SegmentedTextLayout::lineIndexAt(int position) const
{
    const Segment *segment = segmentAt(position);
    if (!segment)
        return -1;
    int index = 0;
    for (const Segment *s = m_segments.data(); s != segment; ++s)
        index += s->lineCount;
    const int line = segment->layout->lineForTextPosition(position - segment->from).lineNumber();
    // A position on the cut line at the end of the last segment has a line number equal to
    // lineCount, and so counts as not broken yet.
    return line >= 0 && line < segment->lineCount ? index + line : -1;
}

// The returned line refers to a layout owned here, so it must not be used after setLineWidth() or
// replace() drops that segment. Its text positions count from layoutStart.
QTextLine SegmentedTextLayout::textLineAt(int index, int *layoutStart) const
{
    for (const Segment &segment : m_segments) {
        if (index < segment.lineCount) {
            *layoutStart = segment.from;
            return segment.layout->lineAt(index);
        }
        index -= segment.lineCount;
    }
    *layoutStart = 0;
    return QTextLine();
}

int SegmentedTextLayout::positionAt(const QPointF &point) const
{
    if (m_segments.empty())
        return 0;
    for (const Segment &segment : m_segments) {
        // The last segment also takes points below it, so a point under the broken text lands on
        // its last kept line; a point above the text lands on the first.
        if (point.y() >= segment.bottom && &segment != &m_segments.back())
            continue;
        for (int i = 0; i < segment.lineCount; ++i) {
            const QTextLine line = segment.layout->lineAt(i);
            if (point.y() < line.y() + line.height() || i + 1 == segment.lineCount)
                return segment.from + line.xToCursor(point.x());
        }
    }
    return int(m_text.size());
}

void SegmentedTextLayout::drawCursor(QPainter *painter, const QPointF &position, int cursor, int width) const
{
    if (const Segment *segment = segmentAt(cursor))
        segment->layout->drawCursor(painter, position, cursor - segment->from, width);
}

void SegmentedTextLayout::draw(QPainter *painter, const QPointF &position, const QRectF &clip,
                               const QList<QTextLayout::FormatRange> &selections) const
{
    constexpr qreal Far = std::numeric_limits<int>::max() / 256;   // as far as a layout's positions reach
    // The clip comes in painter coordinates and is moved into those of the text, where segments
    // run from top to bottom: those above it are skipped, and the first one below it ends the
    // loop.
    const qreal clipTop = clip.isValid() ? clip.top() - position.y() : -Far;
    const qreal clipBottom = clip.isValid() ? clip.bottom() - position.y() : Far;
    for (const Segment &segment : m_segments) {
        const QTextLayout &layout = *segment.layout;
        const qreal top = layout.lineAt(0).y();
        if (segment.bottom < clipTop)
            continue;
        if (top > clipBottom)
            break;
        // The line that starts the next segment is that segment's to draw.
        qreal bottom = clipBottom;
        // Ends the clip half a unit above the cut line, at 47.5 for a line at 48; otherwise that
        // line would be painted twice, here and by the next segment.
        if (segment.lineCount < layout.lineCount())
            bottom = std::min(bottom, layout.lineAt(segment.lineCount).y() - 0.5);
        const QRectF within(-Far, position.y() + clipTop, 2 * Far, bottom - clipTop);
        QList<QTextLayout::FormatRange> selected;
        const int end = segment.from + int(layout.text().size());
        // Selections count from the start of the text, so each is cut to this segment and shifted,
        // as layoutOf() does with formats.
        for (const QTextLayout::FormatRange &range : selections) {
            const int start = std::max(range.start, segment.from);
            const int stop = std::min(range.start + range.length, end);
            if (start < stop)
                selected.append({start - segment.from, stop - start, range.format});
        }
        layout.draw(painter, position, selected, within);
    }
}

} // namespace Wisplet
