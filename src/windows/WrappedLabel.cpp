// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/WrappedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QtMath>

namespace Wisplet {

namespace {
// Separates the variants of a multi-length text; QLabel handles those itself.
constexpr char16_t LengthVariantSeparator = 0x9c;
} // namespace

WrappedLabel::WrappedLabel(QWidget *parent)
    : QLabel(parent)
{
}

WrappedLabel::~WrappedLabel() = default;

// Measuring and painting both ask this, so a label is never measured one way and drawn the other.
// A negative indent, QLabel's default, adds nothing while the frame width is 0.
bool WrappedLabel::laysOutItself() const
{
    // Lines, their breaks and heights as QLabel's own plain-text path makes them.
    return !text().isEmpty() && wordWrap() && textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignTop)
        && margin() == 0 && indent() <= 0 && frameWidth() == 0 && layoutDirection() == Qt::LeftToRight
        && contentsMargins().isNull() && !text().contains(QChar(LengthVariantSeparator));
}

bool WrappedLabel::showsMnemonic() const
{
    // A label with a buddy shows "&x" as the access key x.
    return buddy() && text().contains(u'&');
}

// Returns the one cached layout and leaves its height in m_height. A call with another width lays
// the same object out again, so the reference holds the latest width only.
const QTextLayout &WrappedLabel::laidOut(int width) const
{
    // Part of the cache key, because setting or removing a buddy changes what is drawn while the
    // text stays the same.
    const bool mnemonic = showsMnemonic();
    if (m_valid && m_width == width && m_mnemonic == mnemonic && m_text == text() && m_font == font()
        && m_style == style())
        return m_layout;
    m_text = text();
    m_font = font();
    m_style = style();
    m_width = width;
    m_mnemonic = mnemonic;
    m_valid = true;

    // The changes go to a copy: m_text has to stay the raw text, or the comparison with text()
    // above would fail on each call.
    QString shown = m_text;
    QList<QTextLayout::FormatRange> underlines;
    for (QChar &c : shown) {
        if (c == u'\r')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    if (mnemonic) {
        const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
        QString stripped;
        stripped.reserve(shown.size());
        // "&Save && &Exit" becomes "Save & Exit" with underlines at 0 and 7. Positions count in
        // the stripped text, since that is what the layout gets. A lone "&" at the end is dropped.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown.at(i) == u'&') {
                if (++i == shown.size())
                    break;
                if (shown.at(i) != u'&' && underline) {
                    QTextLayout::FormatRange range;
                    range.start = int(stripped.size());
                    range.length = 1;
                    range.format.setFontUnderline(true);
                    underlines.append(range);
                }
            }
            stripped.append(shown.at(i));
        }
        shown = stripped;
    }

    m_layout.clearLayout();
    m_layout.setText(shown);
    m_layout.setFont(QFont(m_font, this));
    m_layout.setCacheEnabled(true);
    m_layout.setTextOption(QTextOption(Qt::AlignLeft));
    m_layout.setFormats(underlines);
    // Each line on a whole pixel, the font's leading between lines.
    const qreal leading = QFontMetricsF(m_font, this).leading();
    qreal height = -leading;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(qMax<qreal>(0, width));
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    m_layout.endLayout();
    m_height = qCeil(height);
    return m_layout;
}

int WrappedLabel::heightForWidth(int width) const
{
    if (!laysOutItself())
        return QLabel::heightForWidth(width);
    // Called for m_height; the layout stays cached for a paint at the same width.
    laidOut(width);
    return m_height;
}

void WrappedLabel::paintEvent(QPaintEvent *event)
{
    if (!laysOutItself()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect();
    // Must come before m_height is read below, as the label may have been resized since it was
    // last measured.
    const QTextLayout &layout = laidOut(area.width());
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    // A text taller than the label is cut at its edge, as QLabel cuts it.
    if (m_height > area.height())
        painter.setClipRect(area, Qt::IntersectClip);
    layout.draw(&painter, area.topLeft());
}

} // namespace Wisplet
