// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <memory>
#include <vector>

class QPainter;

namespace Wisplet {

/*! A text laid out as one QTextLayout lays out a paragraph, its lines one
    below the other from the top, each on a whole pixel with the font's
    leading between them, but in segments: layouts of a few thousand
    characters, each starting at the start of a line. Qt shapes a whole
    paragraph before it breaks its first line; here a text is shaped only
    as far as its lines are broken, and they are broken only as far as
    asked, so that the first screen of a long text costs what a short one
    does.

    The lines are those of one layout of the whole text: each is broken
    from its own start on, as Qt breaks it. A text that a segment start
    could lay out otherwise (one with right-to-left characters, whose
    levels depend on the text before them) is one segment. */
class SegmentedTextLayout
{
public:
    static constexpr int SegmentLength = 4096;

    /*! \a text with \a formats (positions in \a text), in \a font, by
        \a option; \a segmentLength characters a segment, at least. */
    SegmentedTextLayout(const QString &text, const QFont &font, const QTextOption &option,
                        const QList<QTextLayout::FormatRange> &formats = {}, int segmentLength = SegmentLength);
    ~SegmentedTextLayout();

    /*! Lines \a width wide from now on, none broken yet. */
    void setLineWidth(qreal width);
    qreal lineWidth() const { return m_lineWidth; }

    /*! Breaks lines until the last one's bottom passes \a bottom, or the text ends. */
    void breakUntil(qreal bottom);
    /*! Breaks lines until the one holding \a position, or the text ends. */
    void breakThrough(int position);
    /*! Breaks the next segment's lines; whether the whole text is broken now. */
    bool breakNext();
    /*! Breaks the next segments for a few milliseconds, short enough for
        keys and paints to go on between two calls from the event loop;
        whether the whole text is broken now. */
    bool breakSome();
    /*! Replaces \a removed characters at \a from by \a inserted. The lines
        before the one above the edit stay broken; those from there on are
        broken again as asked. The formats keep their positions. */
    void replace(int from, int removed, const QString &inserted);
    bool isComplete() const { return m_next >= m_text.size() && !m_segments.empty(); }

    /*! The height of the lines broken so far, rounded up. */
    int height() const;
    /*! The whole text's height: height() once it is complete, else that of
        the lines broken so far in proportion to the text they hold (at least
        a pixel more). */
    int estimatedHeight() const;

    struct Line {
        int start = 0;          // in the text
        int length = 0;         // with its trailing spaces
        qreal top = 0;
        qreal height = 0;
        qreal advance = 0;      // QTextLine::horizontalAdvance()
    };
    int lineCount() const;
    Line lineAt(int index) const;
    /*! The index of the line broken so far that holds \a position (-1:
        none); a position where one line ends and the next starts is the
        next one's. */
    int lineIndexAt(int position) const;
    /*! Line \a index itself, and where its layout's text starts in the text. */
    QTextLine textLineAt(int index, int *layoutStart) const;
    /*! The position nearest to \a point among the lines broken so far. */
    int positionAt(const QPointF &point) const;

    /*! Draws the lines broken so far that meet \a clip (every one for an
        invalid \a clip), offset by \a position, in the painter's pen. */
    void draw(QPainter *painter, const QPointF &position, const QRectF &clip = QRectF(),
              const QList<QTextLayout::FormatRange> &selections = {}) const;
    /*! Draws a text cursor at \a cursor, \a width pixels wide, offset by \a position. */
    void drawCursor(QPainter *painter, const QPointF &position, int cursor, int width) const;

private:
    struct Segment {
        int from = 0;                         // in the text
        std::unique_ptr<QTextLayout> layout;  // its own lines, and the next segment's first
        int lineCount = 0;                    // the lines kept
        qreal bottom = 0;                     // of the last line kept
    };
    std::unique_ptr<QTextLayout> layoutOf(int from, int length) const;
    // The segment holding \a position: the last that starts at or before it.
    const Segment *segmentAt(int position) const;

    QString m_text;
    QFont m_font;
    QTextOption m_option;
    QList<QTextLayout::FormatRange> m_formats;
    int m_segmentLength;
    qreal m_leading;
    qreal m_lineWidth = 0;
    std::vector<Segment> m_segments;
    int m_next = 0;   // where the next segment starts
    int m_lines = 0;
};

} // namespace Wisplet
