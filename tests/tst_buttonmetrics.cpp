// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "framework/ButtonMetrics.h"

#include <QTest>

using namespace Wisplet;
using ButtonMetrics::BulletFaces;
using ButtonMetrics::ButtonFaces;

// Checks the arithmetic that places captions, focus dots, outlines and scaled face strips, without
// opening a window. Sizes come in pixels or in twips, and a twips-per-pixel factor links the two:
// 15 at 96 DPI, 7.5 at 192 DPI. Most tests compare one ButtonMetrics call with numbers worked out
// by hand. The outline of a part is instead compared with the filtered whole outline, so it relies
// on dottedOutline() having pinned that one down. Halves are expected to round to the even
// neighbour throughout.
class tst_ButtonMetrics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void sizeButtons_data();
    void sizeButtons();
    void focusDotsOfDefaultButton();
    void focusDotsOrder();
    void focusDotsOfTinyButton();
    void toPixels_data();
    void toPixels();
    void bulletFaceHeight_data();
    void bulletFaceHeight();
    void optionFocusBox_data();
    void optionFocusBox();
    void dottedOutline();
    void dottedOutlineWithin_data();
    void dottedOutlineWithin();
    void fittedStrip_data();
    void fittedStrip();
};

void tst_ButtonMetrics::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_ButtonMetrics::cleanup()
{
    WispletTest::verifyNothingLeft();
}

void tst_ButtonMetrics::sizeButtons_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("captionHeight");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<double>("boxHeight");
    QTest::addColumn<int>("captionTop");
    QTest::addColumn<int>("restingTop");
    QTest::addColumn<int>("up");

    // 11 - 6.5 = 4.5: halves go to the even neighbour.
    QTest::newRow("default strip, caption 13")  << QSize(67, 66) << ButtonFaces << 13 << 15.0 << 67 << 22.0 << 4 << 60 << 330;
    // 11 - 7.5 = 3.5 goes up to 4, so captions 13 and 15 pixels high share one top. At 16 the
    // result is exactly 3.
    QTest::newRow("default strip, caption 15")  << QSize(67, 66) << ButtonFaces << 15 << 15.0 << 67 << 22.0 << 4 << 60 << 330;
    QTest::newRow("default strip, caption 16")  << QSize(67, 66) << ButtonFaces << 16 << 15.0 << 67 << 22.0 << 3 << 45 << 330;
    // Faces are 60 / 3 = 20 high: 10 - 6.5 = 3.5 becomes 4, which is 4 * 15 = 60 twips, and one
    // face is 20 * 15 = 300 twips.
    QTest::newRow("strip 90 x 60")              << QSize(90, 60) << ButtonFaces << 13 << 15.0 << 90 << 20.0 << 4 << 60 << 300;
    // 10.5 - 6.5 = 4 exactly; 35 / 3 twips are not rounded away from the offset.
    QTest::newRow("strip not divisible by 3")   << QSize(67, 65) << ButtonFaces << 13 << 15.0 << 67 << 65.0 / 3 << 4 << 60 << 325;
    // 11 - 15 = -4: the top is not held at zero, so a caption too tall for its face stays centred
    // and sticks out at both ends.
    QTest::newRow("caption taller than a face") << QSize(67, 66) << ButtonFaces << 30 << 15.0 << 67 << 22.0 << -4 << -60 << 330;
    // Four faces of 12 pixels: 6 - 6.5 = -0.5 goes to 0 and not to -1, zero being the even
    // neighbour.
    QTest::newRow("bullet strip, 4 faces")      << QSize(12, 48) << BulletFaces << 13 << 15.0 << 12 << 12.0 << 0 << 0 << 180;
    // 120 DPI: 12 twips per pixel.
    QTest::newRow("12 twips per pixel")         << QSize(67, 66) << ButtonFaces << 13 << 12.0 << 67 << 22.0 << 4 << 48 << 264;
}

void tst_ButtonMetrics::sizeButtons()
{
    QFETCH(QSize, strip);
    QFETCH(int, faces);
    QFETCH(int, captionHeight);
    QFETCH(double, twipsPerPixel);
    const ButtonMetrics::Sizes s = ButtonMetrics::sizeButtons(strip, faces, captionHeight, twipsPerPixel);
    QTEST(s.boxWidth, "boxWidth");
    // A double is compared with a small relative tolerance, so 65.0 / 3 need not match to the last
    // bit.
    QTEST(s.boxHeight, "boxHeight");
    QTEST(s.captionTop, "captionTop");
    QTEST(s.restingTopTwips, "restingTop");
    QTEST(s.upOffsetTwips, "up");
    // One face up is one step through the strip and the pressed face lies two steps away: 330 and
    // 660 twips for the default strip. The relation holds for every row, so it needs no column.
    QCOMPARE(s.downOffsetTwips, 2 * s.upOffsetTwips);
}

// Default button, 1005 x 330 twips at 15 twips per pixel:
//
//   x = 6 8 10 ... 60 61
//   y=4   . . .  ... .  .     28 dots on each row, then 8 on each column,
//   y=6   .              .    whose first and last land on the rows again
//   ...
//   y=18  . . .  ... .  .
void tst_ButtonMetrics::focusDotsOfDefaultButton()
{
    // In twips the rows run from x = 90 in steps of 30 up to 1005 - 90 = 915. The last step that
    // fits is 900, giving (900 - 90) / 30 + 1 = 28 dots.
    const QList<QPoint> dots = ButtonMetrics::focusDots(1005, 330);
    QCOMPARE(dots.size(), 28 + 28 + 8 + 8);

    QList<QPoint> pixels;
    // The dots are in twips; at 15 per pixel (90, 60) becomes (6, 4) and the right column at 915
    // becomes 61.
    for (const QPoint &dot : dots)
        pixels.append(ButtonMetrics::toPixels(dot, 15.0, 15.0));

    // Built in the order the dots are expected in: top row, bottom row, left column, right column.
    // The list comparison is sensitive to order and to repeats, so (6, 4) must appear twice.
    QList<QPoint> expected;
    for (int x = 6; x <= 60; x += 2)
        expected.append(QPoint(x, 4));
    for (int x = 6; x <= 60; x += 2)
        expected.append(QPoint(x, 18));
    for (int y = 4; y <= 18; y += 2)
        expected.append(QPoint(6, y));
    // The right column stands at 61, one pixel past the last row dot at 60, because 915 is not a
    // whole number of steps from 90.
    for (int y = 4; y <= 18; y += 2)
        expected.append(QPoint(61, y));
    QCOMPARE(pixels, expected);
}

void tst_ButtonMetrics::focusDotsOrder()
{
    // 90 x 20 pixels: right column at 1350 - 90 = 1260 twips, off the 30-twip grid of the rows.
    const QList<QPoint> dots = ButtonMetrics::focusDots(1350, 300);
    QCOMPARE(dots.first(), QPoint(90, 60));
    QCOMPARE(dots.at(1), QPoint(120, 60));
    // (1260 - 90) / 30 + 1 = 40 dots, so index 39 ends the top row, 40 starts the bottom row and
    // 80 starts the left column.
    const qsizetype perRow = (1260 - 90) / 30 + 1;
    QCOMPARE(dots.at(perRow - 1), QPoint(1260, 60));
    QCOMPARE(dots.at(perRow), QPoint(90, 240));
    QCOMPARE(dots.at(2 * perRow), QPoint(90, 60));
    QCOMPARE(dots.last(), QPoint(1260, 240));
    // Each column has (240 - 60) / 30 + 1 = 7 dots, for 94 in all.
    QCOMPARE(dots.size(), 2 * perRow + 2 * ((240 - 60) / 30 + 1));
}

// Covers sizes at which the insets, 90 twips at the sides and 60 at top and bottom, meet or cross.
// At 180 x 120 start and end coincide at (90, 60), so each of the two rows and two columns gives
// one dot, four in total.
void tst_ButtonMetrics::focusDotsOfTinyButton()
{
    // Narrower than both insets: no row dot, only the columns.
    const QList<QPoint> narrow = ButtonMetrics::focusDots(150, 330);
    QCOMPARE(narrow.size(), 8 + 8);
    QCOMPARE(narrow.first(), QPoint(90, 60));
    // The right column is at 150 - 90 = 60, left of the left column at 90. The columns have
    // crossed, but both are still drawn.
    QCOMPARE(narrow.last(), QPoint(60, 270));
    QVERIFY(ButtonMetrics::focusDots(0, 0).isEmpty());
    // Bound included: exactly one step apart.
    QCOMPARE(ButtonMetrics::focusDots(180, 120).size(), 4);
}

void tst_ButtonMetrics::toPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<int>("pixels");

    // 10 / 15 = 0.67 and 20 / 15 = 1.33 both give 1, so unequal shifts in twips end up as the same
    // single pixel.
    QTest::newRow("pressed shift right") << 10.0 << 15.0 << 1;
    QTest::newRow("pressed shift down") << 20.0 << 15.0 << 1;
    QTest::newRow("pressed caption top") << 80.0 << 15.0 << 5;
    QTest::newRow("half to even, down") << 90.0 << 12.0 << 8;     // 7.5
    QTest::newRow("half to even, up") << 150.0 << 12.0 << 12;     // 12.5
    // 7 / 15 = 0.47 goes to 0; 7.5 would be the half.
    QTest::newRow("just under half") << 7.0 << 15.0 << 0;
    QTest::newRow("negative half") << -37.5 << 15.0 << -2;        // -2.5
    QTest::newRow("whole") << 660.0 << 15.0 << 44;
}

void tst_ButtonMetrics::toPixels()
{
    QFETCH(double, twips);
    QFETCH(double, twipsPerPixel);
    QTEST(ButtonMetrics::toPixels(twips, twipsPerPixel), "pixels");
}

void tst_ButtonMetrics::bulletFaceHeight_data()
{
    QTest::addColumn<int>("stripHeight");
    QTest::addColumn<int>("faceHeight");
    // The height is a quarter of the strip, one of four faces: 48 / 4 = 12. The next two rows fall
    // on halves, 50 / 4 and 54 / 4.
    QTest::newRow("built-in strip 12 x 48") << 48 << 12;
    QTest::newRow("12.5 to even: 12") << 50 << 12;
    QTest::newRow("13.5 to even: 14") << 54 << 14;
    QTest::newRow("no picture") << 0 << 0;
}

void tst_ButtonMetrics::bulletFaceHeight()
{
    QFETCH(int, stripHeight);
    QTEST(ButtonMetrics::bulletFaceHeight(stripHeight), "faceHeight");
}

void tst_ButtonMetrics::optionFocusBox_data()
{
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<QRect>("box");
    // The box grows by 2 pixels on every side: 45 - 2 = 43, 80 - 2 = 78, 181 + 4 = 185 and 14 + 4
    // = 18.
    QTest::newRow("30 twips are 2 pixels at 96 DPI") << 15.0 << QRect(43, 78, 185, 18);
    QTest::newRow("4 pixels at 192 DPI") << 7.5 << QRect(41, 76, 189, 22);
}

void tst_ButtonMetrics::optionFocusBox()
{
    QFETCH(double, twipsPerPixel);
    QTEST(ButtonMetrics::optionFocusBox(QRect(45, 80, 181, 14), twipsPerPixel, twipsPerPixel), "box");
}

// Every other pixel round the box, clockwise from the top-left:
//   #.#.
//   ...#      4 x 3
//   #.#.
void tst_ButtonMetrics::dottedOutline()
{
    // The outline has ten pixels, and those at positions 0, 2, 4, 6 and 8 of the walk are dots.
    // The corner (3, 0) is position 3 and stays blank, so the right side begins with (3, 1).
    QCOMPARE(ButtonMetrics::dottedOutline(QSize(4, 3)),
             (QList<QPoint>{QPoint(0, 0), QPoint(2, 0), QPoint(3, 1), QPoint(2, 2), QPoint(0, 2)}));
    QCOMPARE(ButtonMetrics::dottedOutline(QSize(1, 1)), QList<QPoint>{QPoint(0, 0)});
    // A one-pixel line is walked once, not there and back.
    QCOMPARE(ButtonMetrics::dottedOutline(QSize(5, 1)), (QList<QPoint>{QPoint(0, 0), QPoint(2, 0), QPoint(4, 0)}));
    QCOMPARE(ButtonMetrics::dottedOutline(QSize(1, 3)), (QList<QPoint>{QPoint(0, 0), QPoint(0, 2)}));
    // With no width there is no outline, whatever the height.
    QVERIFY(ButtonMetrics::dottedOutline(QSize(0, 5)).isEmpty());
    // Corners are never doubled: 185 x 18 has 2 * 185 + 2 * 16 outline pixels.
    QCOMPARE(ButtonMetrics::dottedOutline(QSize(185, 18)).size(), (2 * 185 + 2 * 16 + 1) / 2);
}

void tst_ButtonMetrics::dottedOutlineWithin_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("within");
    QTest::newRow("whole") << QSize(7, 5) << QRect(0, 0, 7, 5);
    // Reaches beyond the outline on all sides, so the result must equal the whole outline with
    // nothing added outside it.
    QTest::newRow("past every side") << QSize(7, 5) << QRect(-3, -3, 20, 20);
    QTest::newRow("top left corner") << QSize(7, 6) << QRect(0, 0, 3, 2);
    // Which pixels are dots depends on the walk so far, not on the part: on 8 x 6, (7, 5) is
    // position 12 and (5, 5) position 14, so these two are expected.
    QTest::newRow("bottom right corner") << QSize(8, 6) << QRect(5, 4, 3, 2);
    // The left side is walked upwards, so the dots come with falling y: 24, 22, 20, 18.
    QTest::newRow("middle of the left side") << QSize(5, 40) << QRect(0, 17, 2, 9);
    QTest::newRow("middle of the right side") << QSize(5, 41) << QRect(3, 10, 2, 9);
    // Touches none of the four sides, so the expected list is empty although the part lies within
    // the box.
    QTest::newRow("inside, no side") << QSize(9, 9) << QRect(2, 2, 4, 4);
    QTest::newRow("outside") << QSize(9, 9) << QRect(20, 0, 4, 4);
    // A single column is walked once from the top, with dots at even y; rows 3 to 6 hold those at
    // 4 and 6.
    QTest::newRow("a column") << QSize(1, 9) << QRect(0, 3, 1, 4);
    QTest::newRow("a row") << QSize(9, 1) << QRect(3, 0, 4, 1);
}

// Only the dots in a part, as a paint of that part draws them: those of the whole outline there, in its order.
void tst_ButtonMetrics::dottedOutlineWithin()
{
    QFETCH(QSize, size);
    QFETCH(QRect, within);
    QList<QPoint> expected;
    for (const QPoint &dot : ButtonMetrics::dottedOutline(size)) {
        if (within.contains(dot))
            expected.append(dot);
    }
    QCOMPARE(ButtonMetrics::dottedOutline(size, within), expected);
}

void tst_ButtonMetrics::fittedStrip_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<int>("faces");
    QTest::addColumn<QSize>("faceBound");
    QTest::addColumn<QSize>("drawn");
    // Three faces of at most 23 pixels allow 69, so the strip of 67 fits and is returned
    // untouched, even though 67 does not divide by 3.
    QTest::newRow("fits: as it is, faces uneven") << QSize(67, 67) << int(ButtonFaces) << QSize(67, 23) << QSize(67, 67);
    // 400 to 100 is a quarter, which makes the height 22.5; it comes down to 21, the next multiple
    // of three faces.
    QTest::newRow("wider: width sets the scale") << QSize(400, 90) << int(ButtonFaces) << QSize(100, 30) << QSize(100, 21);
    // Four faces of 50 allow a height of 200, a third of 600, and 40 / 3 = 13.3 gives a width of
    // 13.
    QTest::newRow("taller: height sets the scale") << QSize(40, 600) << int(BulletFaces) << QSize(100, 50) << QSize(13, 200);
    QTest::newRow("a line: never below one face row") << QSize(4096, 3) << int(ButtonFaces) << QSize(10, 10) << QSize(10, 3);
    QTest::newRow("a column: never below one pixel wide") << QSize(1, 4096) << int(BulletFaces) << QSize(10, 10) << QSize(1, 40);
    // Even an empty bound yields a drawable size: 1 pixel wide and 4 high, one row for each bullet
    // face.
    QTest::newRow("no room: one pixel per face") << QSize(50, 50) << int(BulletFaces) << QSize(0, 0) << QSize(1, 4);
}

// A strip scaled to fit keeps its aspect ratio and stays a whole number of
// faces high, so every face is cut from the same rows of the picture.
void tst_ButtonMetrics::fittedStrip()
{
    QFETCH(QSize, strip);
    QFETCH(int, faces);
    QFETCH(QSize, faceBound);
    QFETCH(QSize, drawn);
    const QSize r = ButtonMetrics::fittedStrip(strip, faces, faceBound);
    QCOMPARE(r, drawn);
    // A strip that already fits is exempt, as its height is left as it came; only a scaled one
    // must divide evenly into faces.
    if (r != strip)
        QCOMPARE(r.height() % faces, 0);
}

// Runs without an application object, which is enough for plain geometry. A test added here that
// needs a widget or an event loop would need another main.
QTEST_APPLESS_MAIN(tst_ButtonMetrics)
#include "tst_buttonmetrics.moc"
