// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/SegmentedTextLayout.h"

#include <QFont>
#include <QList>
#include <QString>

#include <memory>

class QLabel;
class QPainter;
class QPaintDevice;

namespace Wisplet {

/*! A caption's text laid out as a word-wrapping, top-left aligned plain-text
    label lays it out, for one width: measured and drawn from the same layout,
    so that the text is shaped once and not again for every paint. A long
    text is broken as far as a window's heights need (past what 16 bits
    hold), its height beyond estimated, and the rest broken once it has
    painted (completeLater()). "&" marks
    an access key when mnemonics are on ("&&" is a plain "&"). Left-to-right
    text only: a label lays out right-to-left text its own way. */
class CaptionText
{
public:
    struct Style {
        QFont font;
        int dpi = 0;                  // the font's resolution, that of the device it shows on
        bool mnemonic = false;        // "&" marks an access key
        bool underline = false;       // and the key is underlined
        bool operator==(const Style &other) const = default;
    };

    static bool handles(const QString &text) { return !text.isEmpty() && !text.isRightToLeft(); }
    /*! Whether \a label is one this lays out as it would: plain left-to-right
        text in a left-to-right label, word-wrapping, top-left aligned, without
        frame, margin or indent. A right-to-left label lays its text out as
        Qt's labels do, by the bidirectional rules. */
    static bool handles(const QLabel *label);
    /*! Keeps \a label, aligned to its leading edge, at that edge as it is
        polished and whenever its direction changes: left to right at the
        left, right to left at the right, whichever way its own text runs
        (QLabel would align by the text's direction). For the label's event(). */
    static void keepToLeadingEdge(QLabel *label, const QEvent *event);

    /*! \a label's heightForWidth, from this layout. */
    int labelHeight(const QLabel *label, int width);
    /*! Paints \a label's text, from this layout, as the label's paint event
        would, and completes a long one afterwards (completeLater()). */
    void paintLabel(QLabel *label, const QRect &exposed);

    /*! Whether \a label is a one-line caption this draws as the label would:
        plain left-to-right text on one line, not wrapping, centred, without
        frame, margin, indent or picture, enabled. */
    static bool handlesLine(const QLabel *label);
    /*! Paints \a label's text, from a layout kept between paints, as the
        paint event of a centred one-line label would. */
    void paintCentredLabel(QLabel *label);

    /*! The text's height wrapped to \a width, as a label's heightForWidth;
        laid out again only when anything changed. That of a long text not yet
        complete is estimated, taller than twice what 16 bits hold. */
    int height(const QString &text, const QFont &font, const QPaintDevice *device, int width, bool mnemonic, bool underline);
    /*! Draws the text as laid out last, its top-left corner at (0, 0), in the painter's pen. */
    void draw(QPainter *painter, const QRect &exposed = QRect()) const;
    bool isLaidOutFor(const QString &text, int width) const { return m_valid && m_source == text && m_width == width; }

private:
    // The width of a layout that does not wrap: a line as long as its text.
    static constexpr int Unwrapped = -1;
    // A long text is broken at first until its lines are this tall: any
    // height a window compares a text with (its screen's, the 16 bits of
    // its outline) is less.
    static constexpr qreal Horizon = 65536;
    void layOut(int width, const QFont &font);
    // Breaks the lines of the layout this caption made anew for \a width.
    void breakLines(int width);

    QString m_source;
    Style m_style;
    int m_width = -1;
    int m_height = 0;
    bool m_valid = false;
    std::shared_ptr<const SegmentedTextLayout> m_layout;   // shared with other captions of the same text and style
    // The layout of a text too long to be kept, this caption's own: laid
    // out again when only the width changes (Qt shapes the whole text anew
    // for every new line breaking, so a width asked for again is answered
    // from the heights known, the lines staying at the width broken last).
    std::shared_ptr<SegmentedTextLayout> m_own;
    QList<std::pair<int, int>> m_knownHeights;   // (width, height) of m_own's breakings
    bool m_estimated = false;   // m_height is m_own's estimate, which the label may stand at
    bool m_completing = false;
    // Lines broken at \a width, for drawing.
    void breakLinesFor(int width);
    // Breaks the rest of a long text's lines at \a label's width while the
    // event loop is idle, a few segments at a time. Complete, a label shown
    // at the estimated height gets the exact one, and its parent is told
    // (updateGeometry()).
    void completeLater(QLabel *label);
    void completeSome(QLabel *label);
    void know(int width, int height);
};

} // namespace Wisplet
