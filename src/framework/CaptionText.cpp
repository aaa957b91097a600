// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/CaptionText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextOption>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Wisplet {

namespace {

// Layouts kept between labels and between balloons: a balloon asked for
// again shows the same captions, prompt and title, which are then shaped
// once. A layout is found by everything it was laid out from, so a change
// of text, font, resolution, access key or width finds another.
struct KeptLayout {
    QString source;
    CaptionText::Style style;
    int width = 0;
    std::shared_ptr<const SegmentedTextLayout> layout;
    int height = 0;
};

constexpr qsizetype KeptLayoutCount = 32;
// A prompt of pages is laid out for its own balloon only: kept, its glyphs
// would hold megabytes long after the balloon has gone.
constexpr qsizetype KeptTextLength = 4096;

QList<KeptLayout> &keptLayouts()
{
    static QList<KeptLayout> kept;
    return kept;
}

bool releaseHooked = false;

void releaseKeptLayouts()
{
    // Before the fonts they hold are cleaned up with the application.
    keptLayouts().clear();
    releaseHooked = false;
}

const KeptLayout *findKept(const QString &source, const CaptionText::Style &style, int width)
{
    QList<KeptLayout> &kept = keptLayouts();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept.at(i).width == width && kept.at(i).source == source && kept.at(i).style == style) {
            // The most recent first, so that the least used one goes.
            if (i > 0)
                kept.move(i, 0);
            return &kept.first();
        }
    }
    return nullptr;
}

void keep(KeptLayout laid)
{
    if (!releaseHooked) {
        qAddPostRoutine(releaseKeptLayouts);
        releaseHooked = true;
    }
    QList<KeptLayout> &kept = keptLayouts();
    if (kept.size() >= KeptLayoutCount)
        kept.removeLast();
    kept.prepend(std::move(laid));
}

} // namespace

int CaptionText::height(const QString &text, const QFont &font, const QPaintDevice *device, int width, bool mnemonic,
                        bool underline)
{
    // Without an "&" the access key changes nothing: a layout made before the
    // label got its buddy still serves.
    const bool marked = mnemonic && text.contains(u'&');
    const Style style{font, device ? device->logicalDpiY() : 0, marked, marked && underline};
    if (m_valid && m_source == text && m_style == style) {
        if (m_width == width)
            return m_height;
        // A wrapped text too long to be kept breaks its lines again (an
        // unwrapped one keeps its trailing spaces, so it is laid out afresh);
        // a width it was broken at before is known already.
        if (m_own && m_layout == m_own && width != Unwrapped && m_width != Unwrapped) {
            for (const auto &[knownWidth, knownHeight] : std::as_const(m_knownHeights)) {
                if (knownWidth == width)
                    return knownHeight;
            }
            breakLines(width);
            return m_height;
        }
    }
    m_source = text;
    m_style = style;
    layOut(width, device ? QFont(font, device) : font);
    return m_height;
}

// As the painter's word-wrapping text does it for a label: line breaks
// become line separators, tabs stop every eight "x", "&" goes, the key after it is underlined, and
// each line starts on a whole pixel, the font's leading below the last.
void CaptionText::layOut(int width, const QFont &font)
{
    if (const KeptLayout *laid = findKept(m_source, m_style, width)) {
        m_own.reset();
        m_knownHeights.clear();
        m_layout = laid->layout;
        m_width = width;
        m_height = laid->height;
        m_valid = true;
        return;
    }
    QString text = m_source;
    QList<QTextLayout::FormatRange> underlines;
    qsizetype out = 0;
    for (qsizetype in = 0; in < text.size(); ++in) {
        QChar c = text.at(in);
        if (c == u'&' && m_style.mnemonic) {
            if (++in == text.size())
                break;
            c = text.at(in);
            if (c != u'&' && m_style.underline) {
                QTextLayout::FormatRange range;
                range.start = int(out);
                range.length = 1;
                range.format.setFontUnderline(true);
                underlines.append(range);
            }
        }
        if (c == u'\r')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
        text[out++] = c;
    }
    text.truncate(out);

    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    const QFontMetricsF metrics(font);
    if (text.contains(u'\t'))
        option.setTabStopDistance(qRound(metrics.horizontalAdvance(u'x') * 8));
    // A line that does not wrap keeps its trailing spaces, which then count
    // in its centring.
    if (width == Unwrapped)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    // A line that does not wrap is one segment.
    const int segmentLength = width == Unwrapped ? int(std::max<qsizetype>(1, text.size())) : SegmentedTextLayout::SegmentLength;
    auto layout = std::make_shared<SegmentedTextLayout>(text, font, option, underlines, segmentLength);

    m_own = layout;
    m_layout = layout;
    m_knownHeights.clear();
    breakLines(width);
    if (m_source.size() <= KeptTextLength) {
        keep({m_source, m_style, width, m_layout, m_height});
        m_own.reset();   // shared from now on: never changed again
    }
}

void CaptionText::breakLines(int width)
{
    constexpr qreal UnwrappedLineWidth = 0x01000000;
    m_own->setLineWidth(width == Unwrapped ? UnwrappedLineWidth : std::max<qreal>(0, width));
    // A layout to be kept is complete.
    m_own->breakUntil(m_source.size() <= KeptTextLength ? std::numeric_limits<qreal>::infinity() : Horizon);
    m_width = width;
    m_height = m_own->estimatedHeight();
    m_estimated = !m_own->isComplete();
    m_valid = true;
    know(width, m_height);
}

void CaptionText::know(int width, int height)
{
    for (auto &[knownWidth, knownHeight] : m_knownHeights) {
        if (knownWidth == width) {
            knownHeight = height;
            return;
        }
    }
    // A few: a window measures a text at its width, and again narrowed by a scroller's bar.
    constexpr qsizetype KnownWidths = 4;
    if (m_knownHeights.size() >= KnownWidths)
        m_knownHeights.removeFirst();
    m_knownHeights.append({width, height});
}

void CaptionText::completeLater(QLabel *label)
{
    if (m_completing || !m_own || !m_estimated)
        return;
    m_completing = true;
    QTimer::singleShot(0, label, [this, label] { completeSome(label); });
}

void CaptionText::completeSome(QLabel *label)
{
    m_completing = false;
    if (!m_own || !m_estimated || m_source != label->text() || m_width != label->width())
        return;
    if (!m_own->breakSome()) {
        completeLater(label);
        return;
    }
    // Complete now, or by a paint of the text's end.
    const int estimated = m_height;
    m_height = m_own->height();
    m_estimated = false;
    know(m_width, m_height);
    if (label->height() == estimated && m_height != estimated) {
        label->resize(label->width(), m_height);
        label->updateGeometry();
    }
}

void CaptionText::breakLinesFor(int width)
{
    if (m_valid && m_own && m_layout == m_own && m_width != width && width != Unwrapped && m_width != Unwrapped)
        breakLines(width);
}

namespace {
bool underlinesKeys(const QLabel *label)
{
    QStyleOption option;
    option.initFrom(label);
    return label->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, label);
}
} // namespace

bool CaptionText::handles(const QLabel *label)
{
    constexpr Qt::Alignment Mask = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    return handles(label->text()) && label->textFormat() == Qt::PlainText && label->wordWrap()
        && (label->alignment() & Mask) == (Qt::AlignLeft | Qt::AlignTop) && label->margin() == 0
        && label->indent() <= 0 && label->contentsMargins().isNull() && label->frameShape() == QFrame::NoFrame
        && label->layoutDirection() == Qt::LeftToRight;
}

void CaptionText::keepToLeadingEdge(QLabel *label, const QEvent *event)
{
    if (event->type() != QEvent::Polish && event->type() != QEvent::LayoutDirectionChange)
        return;
    constexpr Qt::Alignment Horizontal = Qt::AlignHorizontal_Mask | Qt::AlignAbsolute;
    constexpr Qt::Alignment LeftToRight = Qt::AlignLeft;
    constexpr Qt::Alignment RightToLeft = Qt::AlignRight | Qt::AlignAbsolute;
    const Qt::Alignment horizontal = label->alignment() & Horizontal;
    if (horizontal != LeftToRight && horizontal != RightToLeft)
        return;
    const Qt::Alignment leading = label->layoutDirection() == Qt::RightToLeft ? RightToLeft : LeftToRight;
    if (horizontal != leading)
        label->setAlignment((label->alignment() & ~Horizontal) | leading);
}

bool CaptionText::handlesLine(const QLabel *label)
{
    const QString text = label->text();
    const bool oneLine = !text.contains(u'\n') && !text.contains(u'\r') && !text.contains(u'\t')
            && !text.contains(QChar::LineSeparator) && !text.contains(QChar::ParagraphSeparator);
    return handles(text) && oneLine && label->textFormat() == Qt::PlainText && !label->wordWrap()
        && label->alignment() == Qt::AlignCenter && label->margin() == 0 && label->indent() <= 0
        && label->contentsMargins().isNull() && label->frameShape() == QFrame::NoFrame && label->isEnabled()
        && label->pixmap().isNull() && label->layoutDirection() == Qt::LeftToRight;
}

void CaptionText::paintCentredLabel(QLabel *label)
{
    const QString text = label->text();
    const bool marked = label->buddy() != nullptr && text.contains(u'&');
    const Style style{label->font(), label->logicalDpiY(), marked, marked && underlinesKeys(label)};
    if (!m_valid || m_source != text || m_width != Unwrapped || !(m_style == style)) {
        m_source = text;
        m_style = style;
        layOut(Unwrapped, QFont(style.font, label));
    }
    if (m_layout->lineCount() != 1)
        return;
    // Centred as the painter centres a label's text: the line's advance
    // across, the text's height down, neither rounded.
    const SegmentedTextLayout::Line line = m_layout->lineAt(0);
    const QRect r = label->contentsRect();
    const QPointF offset(r.x() + (r.width() - line.advance) / 2, r.y() + (r.height() - line.height) / 2);
    QPainter painter(label);
    painter.setPen(label->palette().color(label->foregroundRole()));
    m_layout->draw(&painter, offset);
}

int CaptionText::labelHeight(const QLabel *label, int width)
{
    // A label with a buddy shows "&" as its access key.
    return height(label->text(), label->font(), label, width, label->buddy() != nullptr, underlinesKeys(label));
}

void CaptionText::paintLabel(QLabel *label, const QRect &exposed)
{
    labelHeight(label, label->width());
    breakLinesFor(label->width());
    // A long text's lines as far down as is shown.
    if (m_own)
        m_own->breakUntil(exposed.bottom());
    {
        QPainter painter(label);
        painter.setPen(label->palette().color(label->foregroundRole()));
        draw(&painter, exposed);
    }
    completeLater(label);
}

void CaptionText::draw(QPainter *painter, const QRect &exposed) const
{
    // Lines outside the exposed part are skipped: a long prompt scrolls, and
    // only the lines in view are drawn.
    if (m_valid && m_layout)
        m_layout->draw(painter, QPointF(0, 0), QRectF(exposed));
}

} // namespace Wisplet
