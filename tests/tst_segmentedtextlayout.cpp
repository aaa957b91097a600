// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "framework/SegmentedTextLayout.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>

#include <cmath>

using namespace Wisplet;

namespace {
struct Line {
    int start;
    int length;
    qreal top;
    bool operator==(const Line &) const = default;
};

// The lines of one layout of the whole text, one below the other on whole pixels.
QList<Line> linesOfOneLayout(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, font);
    const qreal leading = QFontMetricsF(font).leading();
    qreal bottom = -leading;
    QList<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const qreal top = std::ceil(bottom + leading);
        lines.append({line.textStart(), line.textLength(), top});
        bottom = top + line.ascent() + line.descent();
    }
    layout.endLayout();
    return lines;
}

QList<Line> linesOf(const SegmentedTextLayout &layout)
{
    QList<Line> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const SegmentedTextLayout::Line line = layout.lineAt(i);
        lines.append({line.start, line.length, line.top});
    }
    return lines;
}
} // namespace

class tst_SegmentedTextLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { WispletTest::failOnStrayWarnings(); }
    void linesAreThoseOfOneLayout_data();
    void linesAreThoseOfOneLayout();
    void breaksOnlyAsFarAsAsked();
    void editedLinesAreThoseOfOneLayout_data();
    void editedLinesAreThoseOfOneLayout();
    void editAtEveryLineStart();
};

void tst_SegmentedTextLayout::linesAreThoseOfOneLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("segmentLength");
    const QString prose = QStringLiteral("Save the changes to the document before closing? They are lost otherwise. ");
    for (const int segment : {7, 64, 1000}) {
        QTest::addRow("prose, segments of %d", segment) << prose.repeated(40) << 120 << segment;
        QTest::addRow("line breaks, segments of %d", segment)
            << QStringLiteral("First\u2028second line\u2028\u2028fourth, a longer one ").repeated(30) << 90 << segment;
        QTest::addRow("words longer than a segment, segments of %d", segment)
            << (prose + QString(2500, u'x') + QLatin1Char(' ') + prose.repeated(5) + QString(300, u'y')) << 100 << segment;
        QTest::addRow("spaces running past a line's end, segments of %d", segment)
            << (QStringLiteral("word") + QString(200, u' ')).repeated(20) << 80 << segment;
    }
    QTest::newRow("one segment") << prose.repeated(40) << 120 << 100000;
}

// Each segment starts at a line's start, and its last line, which the
// segment's end may cut short, is the next segment's first.
void tst_SegmentedTextLayout::linesAreThoseOfOneLayout()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, segmentLength);
    const QFont font = QApplication::font();
    SegmentedTextLayout layout(text, font, QTextOption(), {}, segmentLength);
    layout.setLineWidth(width);
    layout.breakUntil(std::numeric_limits<qreal>::infinity());
    QVERIFY(layout.isComplete());
    const QList<Line> expected = linesOfOneLayout(text, font, width);
    QCOMPARE(linesOf(layout), expected);
    QCOMPARE(layout.estimatedHeight(), layout.height());
}

// Broken as far as asked: the lines up to a bottom, the whole text's height
// estimated past them; then on to the end, where the estimate is the height.
void tst_SegmentedTextLayout::breaksOnlyAsFarAsAsked()
{
    const QString text = QStringLiteral("Save the changes to the document before closing? ").repeated(2000);
    const QFont font = QApplication::font();
    const QList<Line> whole = linesOfOneLayout(text, font, 150);
    SegmentedTextLayout layout(text, font, QTextOption());
    layout.setLineWidth(150);
    layout.breakUntil(500);
    QVERIFY(!layout.isComplete());
    QVERIFY2(layout.height() > 500, qPrintable(QString::number(layout.height())));
    QVERIFY(layout.lineCount() < whole.size() / 4);
    QCOMPARE(linesOf(layout), whole.mid(0, layout.lineCount()));
    QVERIFY(layout.estimatedHeight() > layout.height());
    while (!layout.breakNext()) {
    }
    QCOMPARE(linesOf(layout), whole);
    QCOMPARE(layout.estimatedHeight(), layout.height());
    // A new width starts again from the top.
    layout.setLineWidth(90);
    QCOMPARE(layout.lineCount(), 0);
    layout.breakUntil(std::numeric_limits<qreal>::infinity());
    QCOMPARE(linesOf(layout), linesOfOneLayout(text, font, 90));
}

void tst_SegmentedTextLayout::editedLinesAreThoseOfOneLayout_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("typed at the start") << 0 << 0 << QStringLiteral("x");
    QTest::newRow("typed in the middle") << 1500 << 0 << QStringLiteral("xyz ");
    QTest::newRow("typed at the end") << 2940 << 0 << QStringLiteral("!");
    QTest::newRow("a word that no longer fits above") << 700 << 0 << QString(40, u'w');
    QTest::newRow("removed, the line below moves up") << 640 << 60 << QString();
    QTest::newRow("a line separator") << 1200 << 0 << QString(QChar::LineSeparator);
    QTest::newRow("all of it replaced") << 0 << 2940 << QStringLiteral("short");
}

// Edited where its lines are broken, through its end or only part of the
// way: the lines are then those of one layout of the edited text.
void tst_SegmentedTextLayout::editedLinesAreThoseOfOneLayout()
{
    QFETCH(int, from);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    const QString text = QStringLiteral("Save the changes to the document before closing? ").repeated(60);   // 2940
    const QFont font = QApplication::font();
    for (const qreal brokenTo : {std::numeric_limits<qreal>::infinity(), qreal(300)}) {
        SegmentedTextLayout layout(text, font, QTextOption(), {}, 64);
        layout.setLineWidth(120);
        layout.breakUntil(brokenTo);
        layout.replace(from, removed, inserted);
        layout.breakUntil(std::numeric_limits<qreal>::infinity());
        QString edited = text;
        edited.replace(from, removed, inserted);
        QCOMPARE(linesOf(layout), linesOfOneLayout(edited, font, 120));
    }
}

// A line's first word taken away, or a longer one put before it, at every
// line's start: the line above may take words from it or give them, also
// across a segment's start.
void tst_SegmentedTextLayout::editAtEveryLineStart()
{
    // Words of every length: a shorter one coming up fits where a longer one did not.
    const QString text = QStringLiteral("jjjjjjjjjj a iiiiiiiii bb hhhhhhhh ccc ggggggg dddd ffffff eeeee ").repeated(12);
    const QFont font = QApplication::font();
    for (const int width : {100, 130}) {
        const QList<Line> lines = linesOfOneLayout(text, font, width);
        for (const Line &line : lines) {
            const int word = int(text.indexOf(u' ', line.start)) + 1 - line.start;
            const std::pair<int, QString> edits[] = {{word, QString()}, {0, QStringLiteral("Incomprehensibly ")}};
            for (const auto &[removed, inserted] : edits) {
                SegmentedTextLayout layout(text, font, QTextOption(), {}, 64);
                layout.setLineWidth(width);
                layout.breakUntil(std::numeric_limits<qreal>::infinity());
                layout.replace(line.start, removed, inserted);
                layout.breakUntil(std::numeric_limits<qreal>::infinity());
                QString edited = text;
                edited.replace(line.start, removed, inserted);
                QVERIFY2(linesOf(layout) == linesOfOneLayout(edited, font, width),
                         qPrintable(QStringLiteral("%1 px, at %2, %3 removed, \"%4\" put")
                                        .arg(width).arg(line.start).arg(removed).arg(inserted)));
            }
        }
    }
}

QTEST_MAIN(tst_SegmentedTextLayout)
#include "tst_segmentedtextlayout.moc"
