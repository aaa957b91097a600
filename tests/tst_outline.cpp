// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "framework/Outline.h"

#include <Wisplet/Enums.h>

#include "host/WindowSystem.h"

#include <QImage>
#include <cmath>
#include <QPainter>
#include <QTest>

using Wisplet::Outline::Params;
namespace Outline = Wisplet::Outline;
namespace WindowSystem = Wisplet::WindowSystem;

// Qt Test keeps the values of a data table by their metatype, so Params needs one before
// addColumn<Params>() and QFETCH can carry it. The macro specialises a Qt template, which is why
// it stands outside the unnamed namespace below.
Q_DECLARE_METATYPE(Params)

namespace {

// Both colours are opaque, so a premultiplied image gives them back unchanged and the tests can
// compare pixels with ==. They must also stay different from each other, since rendered() and
// art() tell outline from filling by colour alone.
const QColor Back(255, 255, 225);
const QColor Border(0, 0, 128);

// The default message window: W = 200, and a 65-pixel body.
Params params(std::int32_t corner, int A = 17, int F = 123, int W = 200, int H = 65)
{
    // The helper takes its arguments in another order than the struct: Params starts with W and H,
    // while corner, A and F are what the tables vary most. params(corner, 48) therefore gives
    // {200, 65, corner, 48, 123}. Rows that write Params{...} directly use the struct's order.
    return Params{W, H, corner, A, F};
}

// What the window shows: back colour and border, clipped by the region.
QImage render(const Params &p)
{
    // The image has exactly the size the window must have at least, so an outline that needed one
    // more row or column would lose it here and fail the pixel checks. The alpha channel is needed
    // because fully transparent means cut away.
    QImage image(Outline::minimumWindowSize(p), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The clip is set before anything is painted, so it limits both the fill and the border. A
    // border pixel outside the region never shows, and a region pixel the border misses shows the
    // back colour; rendered() relies on both effects to find a mismatch between the two.
    painter.setClipRegion(Outline::region(p));
    painter.fillRect(image.rect(), Back);
    Outline::drawBorder(painter, p, Border);
    return image;
}

// What a window at \a ratio shows, in device pixels: the painting at that
// ratio, cut to the region in device pixels as the window system gets it.
QImage renderAt(const Params &p, qreal ratio)
{
    const QRect window(QPoint(0, 0), Outline::minimumWindowSize(p));
    // The rectangle is scaled by its edges and then measured, so the image gets the rounded native
    // size: 255 x 85 at 1.25 becomes 319 x 106.
    QImage image(WindowSystem::toDevicePixels(window, ratio).size(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image, the painter takes logical coordinates and scales them
    // itself, so drawBorder() gets the same Params as in render(). fill() and setPixel() still
    // work on device pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Back);
    {
        // The inner scope ends the painter before the loop below writes to the image directly.
        QPainter painter(&image);
        Outline::drawBorder(painter, p, Border);
    }
    // Unlike render(), this does not clip while painting. The logical region is turned into device
    // pixels first and the finished picture is cut with it, so rounding in the border and rounding
    // in the shape stay independent and can be compared.
    const QRegion shape = WindowSystem::toDevicePixels(Outline::region(p), ratio);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!shape.contains(QPoint(x, y)))
                image.setPixel(x, y, 0);
    return image;
}

QRegion pixelsOf(const QImage &image, const QColor &colour)
{
    // The pixels are added one by one in the image's own coordinates, which are device pixels for
    // renderAt() and logical ones for render(). A colour that does not occur gives an empty
    // region.
    QRegion pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                pixels += QRect(x, y, 1, 1);
    return pixels;
}

// '#' border, '.' back colour, ' ' cut away.
QByteArrayList art(const QImage &image, const QRect &area)
{
    // The area is given with inclusive edges, as QRect's bottom() and right() are, so QRect(18, 0,
    // 9, 7) yields 7 strings of 9 characters. It has to lie within the image, because pixelColor()
    // has no valid answer outside it.
    QByteArrayList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QByteArray row;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Alpha is tested first, so a cut pixel is a blank whatever its colour parts hold. A
            // '?' stands for a visible pixel that is neither colour, such as a blended one; no
            // expected picture contains it, so blending makes the comparison fail.
            row += c.alpha() == 0 ? ' ' : c == Border ? '#' : c == Back ? '.' : '?';
        }
        rows += row;
    }
    return rows;
}

} // namespace

class tst_Outline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void points_data();
    void points();
    void untouchedTailsLieOnTheirEdge_data();
    void untouchedTailsLieOnTheirEdge();
    void extent_data();
    void extent();
    void regionPixels_data();
    void regionPixels();
    void emptyColumnsBesideTheBody_data();
    void emptyColumnsBesideTheBody();
    void rendered_data();
    void rendered();
    void renderedShapes_data();
    void renderedShapes();
    void deviceShape_data();
    void deviceShape();
    void deviceBorderMeetsTheShape_data();
    void deviceBorderMeetsTheShape();
    void borderIsEvenOnEverySide_data();
    void borderIsEvenOnEverySide();
    void renderedDeviceShapes_data();
    void renderedDeviceShapes();
    void keptShapesFollowTheirParams_data();
    void keptShapesFollowTheirParams();
};

void tst_Outline::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_Outline::cleanup()
{
    WispletTest::verifyNothingLeft();
}

// The expected points follow from a few offsets. The body spans x 18 to W + 36 and y 0 to H + 28,
// a side tail has its tip at y = A + 8, and a bottom tail has its tip at (F, H + 44). The indices
// matter as much as the places, since other tests address the tails by index.
void tst_Outline::points_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("expected");

    using namespace Wisplet;
    const Params right = params(wpArrowRight, 17);   // W 200, H 65
    QTest::newRow("start") << right << 0 << QPoint(23, 0);
    // The first point is repeated as the last, so the list describes a closed curve without the
    // drawing code having to join its ends.
    QTest::newRow("end is the start") << right << 73 << QPoint(23, 0);
    QTest::newRow("top edge ends") << right << 1 << QPoint(231, 0);
    QTest::newRow("corner cut: 70") << right << 70 << QPoint(20, 2);
    QTest::newRow("corner cut: 71") << right << 71 << QPoint(21, 1);
    QTest::newRow("corner cut: 72") << right << 72 << QPoint(22, 1);
    // With A 17 the tail takes the rows A + 8 = 25 to A + 17 = 34 and meets the body again one row
    // lower, at y = 35. The tip is at W + 54 = 254, the last column of a window 255 wide.
    QTest::newRow("right: upper edge from W + 37") << right << 10 << QPoint(237, 25);
    QTest::newRow("right: tip at x = 254, W 200") << right << 11 << QPoint(254, 25);
    QTest::newRow("right: lower edge back to W + 37") << right << 27 << QPoint(237, 34);
    QTest::newRow("right: joins the body") << right << 28 << QPoint(236, 35);
    QTest::newRow("body bottom-right") << right << 35 << QPoint(231, 93);
    QTest::newRow("body bottom-left") << right << 39 << QPoint(23, 93);
    QTest::newRow("body left edge") << right << 45 << QPoint(18, 88);

    // The left edge is walked upwards, so the indices meet the tail from below: with A 48 it
    // leaves the body at A + 18 = 66, reaches the tip at A + 8 = 56 and is back on the body at A +
    // 7 = 55.
    const Params left = params(wpArrowLeft, 48);
    QTest::newRow("left: leaves the body") << left << 46 << QPoint(18, 66);
    QTest::newRow("left: first step") << left << 47 << QPoint(17, 65);
    QTest::newRow("left: tip at x = 0") << left << 64 << QPoint(0, 56);
    QTest::newRow("left: upper edge back to 17") << left << 65 << QPoint(17, 56);
    QTest::newRow("left: joins the body") << left << 66 << QPoint(18, 55);

    // The bottom edge runs right to left, so the slanted side comes first: from F + 10 = 70 on the
    // edge y = 40 + 28 = 68 to the tip at (60, 84), then straight up at x = F.
    const Params downL = Params{200, 40, wpArrowDownL, 0, 60};
    QTest::newRow("down-left F 60 H 40: from") << downL << 36 << QPoint(70, 68);
    QTest::newRow("down-left F 60 H 40: tip") << downL << 37 << QPoint(60, 84);
    QTest::newRow("down-left F 60 H 40: back up") << downL << 38 << QPoint(60, 68);

    // For the right-hand variant the order of the sides is reversed: the outline drops straight
    // down at x = F = 178 and the slanted side leads back up to F - 10 = 168. The tip is still at
    // x = F.
    const Params downR = Params{200, 40, wpArrowDownR, 0, 178};
    QTest::newRow("down-right: straight down") << downR << 36 << QPoint(178, 68);
    QTest::newRow("down-right: tip") << downR << 37 << QPoint(178, 84);
    QTest::newRow("down-right: up to F - 10") << downR << 38 << QPoint(168, 68);
}

void tst_Outline::points()
{
    QFETCH(Params, p);
    QFETCH(int, index);
    const QList<QPoint> outline = Outline::points(p);
    // A failed comparison returns from the function, so the size check also keeps at() from
    // reading past the end of a short list.
    QCOMPARE(outline.size(), 74);
    QTEST(outline.at(index), "expected");
}

// The list has 74 points for every corner, so the points of tails that are not in use must be
// hidden on the edge they belong to. At most one of the three flags is set in a row; the other two
// edges have to be straight.
void tst_Outline::untouchedTailsLieOnTheirEdge_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<bool>("rightTail");
    QTest::addColumn<bool>("leftTail");
    QTest::addColumn<bool>("bottomTail");

    using namespace Wisplet;
    QTest::newRow("right") << params(wpArrowRight) << true << false << false;
    QTest::newRow("left") << params(wpArrowLeft) << false << true << false;
    QTest::newRow("down-left") << params(wpArrowDownL, 17, 60) << false << false << true;
    QTest::newRow("down-right") << params(wpArrowDownR, 17, 178) << false << false << true;
    // A side placement keeps the F of an earlier bottom placement.
    QTest::newRow("side tail, old F") << params(wpArrowLeft, 48, 178) << false << true << false;
    // F is kept inside the body in these rows. A fresh window's F of 0 moves the unused bottom
    // points out past the left edge, where the check for x >= 23 below would not hold;
    // emptyColumnsBesideTheBody() and rendered() cover that case.
    QTest::newRow("side tail, old F near the left") << params(wpArrowRight, 48, 60) << true << false << false;
}

void tst_Outline::untouchedTailsLieOnTheirEdge()
{
    QFETCH(Params, p);
    QFETCH(bool, rightTail);
    QFETCH(bool, leftTail);
    QFETCH(bool, bottomTail);
    const QList<QPoint> outline = Outline::points(p);

    // Right edge x = W + 36, running down; left edge x = 18, running up.
    for (int i = 9; i <= 28; ++i) {
        // The comparison works in both directions. Without a right tail all of the points 9 to 28
        // lie on the edge; with one, only the two joints do, and the points 10 to 27 must have
        // left it. For W 200 the edge is x = 236 and point 10 is at 237.
        QCOMPARE(outline[i].x() == p.W + 36, !rightTail || i == 9 || i == 28);
        // The order along the edge is checked as well as the place, with repeated points allowed.
        // A step backwards on a straight edge would draw the same pixels, so no picture could
        // reveal it.
        QVERIFY(outline[i].y() >= outline[i - 1].y());
    }
    for (int i = 46; i <= 66; ++i) {
        // The same rule for the left edge, where the joints are the points 46 and 66 and y must
        // not grow, as the outline runs upwards here.
        QCOMPARE(outline[i].x() == 18, !leftTail || i == 46 || i == 66);
        QVERIFY(outline[i].y() <= outline[i - 1].y());
    }
    // Bottom edge y = H + 28, running right to left within the body.
    for (int i = 35; i <= 39; ++i) {
        // A bottom tail has a single point off the edge, the tip at index 37. Its neighbours 36
        // and 38 are the two ends of the tail's opening and stay on y = H + 28.
        QCOMPARE(outline[i].y() == p.H + 28, !bottomTail || i != 37);
        if (!bottomTail) {
            QVERIFY(outline[i].x() <= outline[i - 1].x());
            // The limit 23 is where the rounded bottom-left corner begins, point 39. An unused
            // tail point further left would lie below the corner's curve, outside the body.
            QVERIFY(outline[i].x() >= 23);
        }
    }
}

void tst_Outline::extent_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<QRect>("bounds");   // of the region
    QTest::addColumn<QSize>("window");

    using namespace Wisplet;
    // Body x 18..W + 36, y 0..H + 28; a right tail reaches the last column,
    // a left one the first, a bottom one the last row.
    QTest::newRow("right, W 200") << params(wpArrowRight) << QRect(QPoint(18, 0), QPoint(254, 93)) << QSize(255, 110);
    // A left tail widens the region to column 0 but the window stays 255 wide: the size always
    // leaves room for a tail on either side and below, so it depends on W and H and not on the
    // corner.
    QTest::newRow("left") << params(wpArrowLeft) << QRect(QPoint(0, 0), QPoint(236, 93)) << QSize(255, 110);
    QTest::newRow("down-left, F 60 H 40")
        << Params{200, 40, wpArrowDownL, 0, 60} << QRect(QPoint(18, 0), QPoint(236, 84)) << QSize(255, 85);
    // An odd width moves only the right side: W 201 gives a last body column of 201 + 36 = 237 and
    // a window 201 + 55 = 256 wide. The tip's row is 65 + 44 = 109, the last of 110.
    QTest::newRow("down-right, W 201")
        << Params{201, 65, wpArrowDownR, 0, 178} << QRect(QPoint(18, 0), QPoint(237, 109)) << QSize(256, 110);
}

void tst_Outline::extent()
{
    QFETCH(Params, p);
    QTEST(Outline::region(p).boundingRect(), "bounds");
    QTEST(Outline::minimumWindowSize(p), "window");
}

void tst_Outline::regionPixels_data()
{
    // The pixels come in pairs, one just inside an edge and one just outside it, so a region that
    // is one pixel too large fails as surely as one that is too small.
    QTest::addColumn<Params>("p");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("inside");

    using namespace Wisplet;
    const Params right = params(wpArrowRight, 17);
    // The edges a bare polygon fill drops: right column, bottom row, tips.
    QTest::newRow("right tail tip, last column") << right << QPoint(254, 25) << true;
    QTest::newRow("below the right tip") << right << QPoint(254, 26) << false;
    QTest::newRow("above the right tip") << right << QPoint(254, 24) << false;
    QTest::newRow("body's right column") << right << QPoint(236, 60) << true;
    QTest::newRow("beyond the right column") << right << QPoint(237, 60) << false;
    QTest::newRow("body's bottom row") << right << QPoint(100, 93) << true;
    QTest::newRow("below the bottom row") << right << QPoint(100, 94) << false;
    QTest::newRow("body's left column") << right << QPoint(18, 60) << true;
    QTest::newRow("left of the body") << right << QPoint(17, 60) << false;
    QTest::newRow("no left tail") << right << QPoint(0, 25) << false;
    // Top-left corner, cut from (20,2) to (23,0); '#' in the region:
    //        x 19..24
    //   y 0   "    ##"
    //   y 1   "  ####"
    //   y 2   " #####"
    QTest::newRow("corner: point 70") << right << QPoint(20, 2) << true;
    QTest::newRow("corner: point 71") << right << QPoint(21, 1) << true;
    QTest::newRow("corner: point 72") << right << QPoint(22, 1) << true;
    QTest::newRow("corner: point 0") << right << QPoint(23, 0) << true;
    QTest::newRow("corner: outside, top row") << right << QPoint(22, 0) << false;
    QTest::newRow("corner: outside, row 1") << right << QPoint(20, 1) << false;
    QTest::newRow("corner: outside, row 2") << right << QPoint(19, 2) << false;
    // The path of the first line begins at (0, 0), but only its end at (23, 0) belongs to the
    // balloon, so the window's corner pixel must not be part of the region.
    QTest::newRow("hidden start of the first line") << right << QPoint(0, 0) << false;

    const Params left = params(wpArrowLeft, 17);
    QTest::newRow("left tail tip, first column") << left << QPoint(0, 25) << true;
    QTest::newRow("left of the step below the tip") << left << QPoint(0, 26) << false;
    QTest::newRow("no right tail") << left << QPoint(254, 25) << false;

    const Params downL = Params{200, 40, wpArrowDownL, 0, 60};
    QTest::newRow("bottom tip, last row") << downL << QPoint(60, 84) << true;
    QTest::newRow("beside the bottom tip") << downL << QPoint(61, 84) << false;
    QTest::newRow("left of the vertical side") << downL << QPoint(59, 75) << false;
    QTest::newRow("on the vertical side") << downL << QPoint(60, 75) << true;
    QTest::newRow("tail's slanted side") << downL << QPoint(70, 68) << true;
    // The slanted side starts at x = 70 on the bottom edge, y = 68, and has moved to x = 69 by the
    // next row. At y = 70 the pixel (70, 70) is therefore already outside.
    QTest::newRow("right of the slanted side") << downL << QPoint(70, 70) << false;

    const Params downR = Params{200, 40, wpArrowDownR, 0, 178};
    QTest::newRow("down-right tip") << downR << QPoint(178, 84) << true;
    QTest::newRow("right of the vertical side") << downR << QPoint(179, 75) << false;
    QTest::newRow("on the vertical side, down-right") << downR << QPoint(178, 75) << true;

    // A body thousands of rows tall is built per stretch of alike rows:
    // the stretched rows keep their columns, and the rows around them theirs.
    const Params tall = Params{200, 30000, wpArrowLeft, 15000, 0};
    QTest::newRow("tall: right column mid-stretch") << tall << QPoint(236, 7000) << true;
    QTest::newRow("tall: beyond the right column") << tall << QPoint(237, 7000) << false;
    QTest::newRow("tall: left column below the tail") << tall << QPoint(18, 25000) << true;
    QTest::newRow("tall: left of the body below the tail") << tall << QPoint(17, 25000) << false;
    QTest::newRow("tall: left tail tip") << tall << QPoint(0, 15008) << true;
    QTest::newRow("tall: beside the tip") << tall << QPoint(0, 15009) << false;
    QTest::newRow("tall: last straight row of the side") << tall << QPoint(236, 30023) << true;
    QTest::newRow("tall: bottom-right corner cut") << tall << QPoint(236, 30024) << false;
    QTest::newRow("tall: bottom row") << tall << QPoint(100, 30028) << true;
    QTest::newRow("tall: below the bottom row") << tall << QPoint(100, 30029) << false;
}

void tst_Outline::regionPixels()
{
    QFETCH(Params, p);
    QFETCH(QPoint, pixel);
    QTEST(Outline::region(p).contains(pixel), "inside");
}

void tst_Outline::emptyColumnsBesideTheBody_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<QRect>("tail");   // all the region has left of the body (x < 18)

    using namespace Wisplet;
    QTest::newRow("right") << params(wpArrowRight) << QRect();
    QTest::newRow("down-left") << params(wpArrowDownL, 17, 60) << QRect();
    QTest::newRow("down-right") << params(wpArrowDownR, 17, 178) << QRect();
    // The tail fills the rows A + 8 = 25 to A + 17 = 34 and the columns 0 to 17. Column 18 already
    // belongs to the body and lies outside the strip that is examined.
    QTest::newRow("left") << params(wpArrowLeft, 17) << QRect(QPoint(0, 25), QPoint(17, 34));
    // A fresh window has F = 0: the unused bottom tail folds out to x = -10.
    QTest::newRow("left, fresh F 0") << params(wpArrowLeft, 48, 0) << QRect(QPoint(0, 56), QPoint(17, 65));
    QTest::newRow("right, fresh F 0") << params(wpArrowRight, 17, 0) << QRect();
}

void tst_Outline::emptyColumnsBesideTheBody()
{
    QFETCH(Params, p);
    QFETCH(QRect, tail);
    // The strip covers x -20 to 17, so it takes in negative columns too. Those lie outside the
    // window and would never show in a picture, yet they would spoil the region's bounding
    // rectangle.
    const QRegion beside = Outline::region(p).intersected(QRect(-20, -20, 38, p.H + 100));
    // An empty region has a null bounding rectangle, which equals the default QRect() of the rows
    // that expect nothing here.
    QCOMPARE(beside.boundingRect(), tail);
}

void tst_Outline::rendered_data()
{
    QTest::addColumn<Params>("p");

    using namespace Wisplet;
    QTest::newRow("right") << params(wpArrowRight, 17);
    QTest::newRow("right, tail low") << params(wpArrowRight, 48);
    QTest::newRow("left") << params(wpArrowLeft, 17);
    QTest::newRow("left, tail low") << params(wpArrowLeft, 48);
    QTest::newRow("down-left, F 60 H 40") << Params{200, 40, wpArrowDownL, 0, 60};
    QTest::newRow("down-left, centred") << params(wpArrowDownL, 17, 123);
    QTest::newRow("down-right") << Params{201, 65, wpArrowDownR, 0, 178};
    QTest::newRow("side tail with the old F") << params(wpArrowRight, 17, 178);
    QTest::newRow("fresh window, side tail, F 0") << params(wpArrowLeft, 17, 0);
    // The smallest case leaves little room between the parts: the body ends at x = 1 + 36 = 37 and
    // y = 13 + 28 = 41, the bottom edge between the corners runs only from x 23 to 32, and the
    // tail takes rows 8 to 17. F 0 puts the unused bottom tail left of all that.
    QTest::newRow("tiny body, fresh F 0") << Params{1, 13, wpArrowRight, 0, 0};
}

// The region shows the border where the outline runs: the border pixels
// close a curve, everything reachable from outside it without crossing the
// border is cut away, everything enclosed is back colour.
void tst_Outline::rendered()
{
    QFETCH(Params, p);
    const QImage image = render(p);
    const int w = image.width();
    const int h = image.height();
    // The range check comes first because the flood asks about places on the frame, where the
    // image has no pixel. They count as not border, so the flood can pass along them.
    const auto isBorder = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && image.pixelColor(x, y) == Border;
    };

    // 4-connected flood from a frame one pixel outside the window.
    QList<bool> outside((w + 2) * (h + 2), false);
    // Shifts both coordinates by one, so the frame's -1 becomes index 0 and w or h the last one.
    // QList<bool> stores real bools, which is what makes returning a reference possible.
    const auto at = [&](int x, int y) -> bool & { return outside[(y + 1) * (w + 2) + (x + 1)]; };
    QList<QPoint> todo{QPoint(-1, -1)};
    at(-1, -1) = true;
    while (!todo.isEmpty()) {
        const QPoint q = todo.takeLast();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = q + d;
            if (n.x() < -1 || n.y() < -1 || n.x() > w || n.y() > h || at(n.x(), n.y()) || isBorder(n.x(), n.y()))
                continue;
            // A place is marked when it is queued, not when it is taken out, so it enters the list
            // only once and the loop comes to an end.
            at(n.x(), n.y()) = true;
            todo.append(n);
        }
    }

    int enclosed = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Border) {
                // All eight neighbours count here, diagonal ones too, because at a step of the
                // outline a border pixel can meet the outside at a corner only. A border pixel
                // with no outside neighbour is a line drawn across the inside, such as the mouth
                // of a tail that should be open.
                bool touchesOutside = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touchesOutside = touchesOutside || at(x + dx, y + dy);
                if (!touchesOutside)
                    QFAIL(qPrintable(QStringLiteral("border pixel inside the balloon at %1,%2").arg(x).arg(y)));
            } else if (at(x, y)) {
                // A visible pixel reached by the flood has two possible causes: the region is
                // larger than the outline, or the border has a gap through which the flood got in.
                if (c.alpha() != 0)
                    QFAIL(qPrintable(QStringLiteral("shown outside the outline at %1,%2").arg(x).arg(y)));
            } else {
                ++enclosed;
                if (c != Back)
                    QFAIL(qPrintable(QStringLiteral("not back colour inside at %1,%2").arg(x).arg(y)));
            }
        }
    }
    // A completely transparent image would pass the loop above, as every pixel would be outside
    // and cut away. Requiring an enclosed pixel rules that out.
    QVERIFY(enclosed > 0);

    // Every point of the outline is drawn and shown, 71 and 72 included,
    // except an unused bottom tail folded out of the body (F 0).
    const QList<QPoint> outline = Outline::points(p);
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPoint q = outline[i];
        // Only the row of the bottom edge is excused, and there only outside the straight part
        // from x = 23 to W + 31. The corner points at exactly those two places are still checked.
        // With F 0 the folded tail has points left of 23, outside the region, so they cannot show.
        if (q.y() == p.H + 28 && (q.x() < 23 || q.x() > p.W + 31))
            continue;
        if (!isBorder(q.x(), q.y()))
            QFAIL(qPrintable(QStringLiteral("point %1 (%2,%3) not shown").arg(i).arg(q.x()).arg(q.y())));
    }

    // The region is exactly what shows, and is a well-formed QRegion.
    QRegion shown;
    for (int y = 0; y < h; ++y) {
        // The loop has no step of its own: x moves past one cut pixel or past a whole visible run
        // at a time. A row crossing a tail and the body gives one run as long as nothing separates
        // them.
        for (int x = 0; x < w;) {
            if (image.pixelColor(x, y).alpha() == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && image.pixelColor(x, y).alpha() != 0)
                ++x;
            shown += QRect(start, y, x - start, 1);
        }
    }
    // QRegion compares rectangle by rectangle, so equal pixels are not enough: the region must
    // also be divided into the same bands that QRegion itself forms when the runs are added. A
    // hand-built list of rectangles in another division would fail here.
    QCOMPARE(Outline::region(p), shown);
}

void tst_Outline::renderedShapes_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QByteArrayList>("expected");   // '#' border, '.' back, ' ' cut away

    using namespace Wisplet;
    // x 18..26, y 0..6. The region's cut from (20,2) to (23,0) covers the
    // same pixels as the border through points 71 and 72, so the corner
    // shows in full; of the line from (0,0) only (23,0) shows.
    QTest::newRow("top-left corner") << params(wpArrowRight) << QRect(18, 0, 9, 7)
                                     << QByteArrayList{"     ####",
                                                       "   ##....",
                                                       "  #......",
                                                       " #.......",
                                                       " #.......",
                                                       "#........",
                                                       "#........"};
    // The other corners of the body, W 200, H 65: x 228..236 or 18..26, y 0..7 or 86..93.
    QTest::newRow("top-right corner") << params(wpArrowRight) << QRect(228, 0, 9, 8)
                                      << QByteArrayList{"####     ",
                                                        "....##   ",
                                                        "......#  ",
                                                        ".......# ",
                                                        ".......# ",
                                                        "........#",
                                                        "........#",
                                                        "........#"};
    // The bottom row is y = 65 + 28 = 93 and its border ends at W + 31 = 231, the fourth column of
    // the area. The straight side ends at y = 88, the third row, which makes this corner the
    // mirror image of the top-right one.
    QTest::newRow("bottom-right corner") << params(wpArrowRight) << QRect(228, 86, 9, 8)
                                         << QByteArrayList{"........#",
                                                           "........#",
                                                           "........#",
                                                           ".......# ",
                                                           ".......# ",
                                                           "......#  ",
                                                           "....##   ",
                                                           "####     "};
    QTest::newRow("bottom-left corner") << params(wpArrowRight) << QRect(18, 86, 9, 8)
                                        << QByteArrayList{"#........",
                                                          "#........",
                                                          "#........",
                                                          " #.......",
                                                          " #.......",
                                                          "  #......",
                                                          "   ##....",
                                                          "     ####"};
    // x 230..254, y 23..36, A 17: upper edge on y = 25 out to the tip in the
    // last column, lower edge stepping back to (237,34), body edge x = 236.
    QTest::newRow("right tail") << params(wpArrowRight) << QRect(230, 23, 25, 14)
                                << QByteArrayList{"......#                  ",
                                                  "......#                  ",
                                                  ".......##################",
                                                  "......................## ",
                                                  "....................##   ",
                                                  "..................##     ",
                                                  "................##       ",
                                                  "..............##         ",
                                                  "............##           ",
                                                  "..........##             ",
                                                  "........##               ",
                                                  ".......#                 ",
                                                  "......#                  ",
                                                  "......#                  "};
    // x 0..20, y 23..36, A 17: the same tail on the left, tip in column 0.
    QTest::newRow("left tail") << params(wpArrowLeft) << QRect(0, 23, 21, 14)
                               << QByteArrayList{"                  #..",
                                                 "                  #..",
                                                 "##################...",
                                                 " ##..................",
                                                 "   ##................",
                                                 "     ##..............",
                                                 "       ##............",
                                                 "         ##..........",
                                                 "           ##........",
                                                 "             ##......",
                                                 "               ##....",
                                                 "                 #...",
                                                 "                  #..",
                                                 "                  #.."};
    // x 56..74, y 66..84, F 60, H 40: from (70,68) down to the tip (60,84)
    // in the last row and straight up; the tail opens into the body.
    QTest::newRow("bottom-left tail") << Params{200, 40, wpArrowDownL, 0, 60} << QRect(56, 66, 19, 19)
                                      << QByteArrayList{"...................",
                                                        "...................",
                                                        "#####.........#####",
                                                        "    #........#     ",
                                                        "    #........#     ",
                                                        "    #.......#      ",
                                                        "    #......#       ",
                                                        "    #......#       ",
                                                        "    #.....#        ",
                                                        "    #.....#        ",
                                                        "    #....#         ",
                                                        "    #...#          ",
                                                        "    #...#          ",
                                                        "    #..#           ",
                                                        "    #.#            ",
                                                        "    #.#            ",
                                                        "    ##             ",
                                                        "    ##             ",
                                                        "    #              "};
    // x 164..182, y 66..84, F 178: straight down from (178,68), back up to (168,68).
    QTest::newRow("bottom-right tail") << Params{200, 40, wpArrowDownR, 0, 178} << QRect(164, 66, 19, 19)
                                       << QByteArrayList{"...................",
                                                         "...................",
                                                         "#####.........#####",
                                                         "     #........#    ",
                                                         "     #........#    ",
                                                         "      #.......#    ",
                                                         "      #.......#    ",
                                                         "       #......#    ",
                                                         "        #.....#    ",
                                                         "        #.....#    ",
                                                         "         #....#    ",
                                                         "          #...#    ",
                                                         "          #...#    ",
                                                         "           #..#    ",
                                                         "           #..#    ",
                                                         "            #.#    ",
                                                         "             ##    ",
                                                         "             ##    ",
                                                         "              #    "};
}

void tst_Outline::renderedShapes()
{
    QFETCH(Params, p);
    QFETCH(QRect, area);
    // The pictures are exact, so a change of a single pixel in the line drawing fails. rendered()
    // would still accept another closed curve through the same points; these rows fix which one it
    // is.
    QTEST(art(render(p), area), "expected");
}

// The shape in device pixels at the common scale factors: a logical edge
// falls on its device position rounded, so the window's native size (Qt
// rounds it the same way) ends where the tail's tip does.
void tst_Outline::deviceShape_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("window");   // device pixels, all of them
    QTest::addColumn<QRect>("bounds");   // of the shape
    QTest::addColumn<QRect>("tip");      // the device pixels of the tail's tip

    using namespace Wisplet;
    // W 200, H 40: a 255 x 85 window, body x 18..236, tip (60, 84) in the last row.
    const Params downL{200, 40, wpArrowDownL, 0, 60};
    // Both edges of a pixel are rounded, not its width. At 1.25 the body's left edge 18 falls on
    // 22.5, rounded to 23, and its right edge 237 on 296.25, rounded to 296, which leaves 273
    // columns. At 1.5 the tip from x 60 to 61 becomes 90 to 92, two columns wide.
    QTest::newRow("down-left x1") << downL << 1.0 << QSize(255, 85) << QRect(18, 0, 219, 85) << QRect(60, 84, 1, 1);
    QTest::newRow("down-left x1.25") << downL << 1.25 << QSize(319, 106) << QRect(23, 0, 273, 106) << QRect(75, 105, 1, 1);
    QTest::newRow("down-left x1.5") << downL << 1.5 << QSize(383, 128) << QRect(27, 0, 329, 128) << QRect(90, 126, 2, 2);
    QTest::newRow("down-left x1.75") << downL << 1.75 << QSize(446, 149) << QRect(32, 0, 383, 149) << QRect(105, 147, 2, 2);
    QTest::newRow("down-left x2") << downL << 2.0 << QSize(510, 170) << QRect(36, 0, 438, 170) << QRect(120, 168, 2, 2);
    // W 200, H 65, A 17: a 255 x 110 window, tip (254, 25) in the last column.
    const Params right{200, 65, wpArrowRight, 17, 123};
    QTest::newRow("right x1") << right << 1.0 << QSize(255, 110) << QRect(18, 0, 237, 94) << QRect(254, 25, 1, 1);
    // The two directions round on their own, so the tip need not stay square: x 254 to 255 becomes
    // 318 to 319, one column, while y 25 to 26 becomes 31 to 33, two rows.
    QTest::newRow("right x1.25") << right << 1.25 << QSize(319, 138) << QRect(23, 0, 296, 118) << QRect(318, 31, 1, 2);
    QTest::newRow("right x1.5") << right << 1.5 << QSize(383, 165) << QRect(27, 0, 356, 141) << QRect(381, 38, 2, 1);
    QTest::newRow("right x1.75") << right << 1.75 << QSize(446, 193) << QRect(32, 0, 414, 165) << QRect(445, 44, 1, 2);
    QTest::newRow("right x2") << right << 2.0 << QSize(510, 220) << QRect(36, 0, 474, 188) << QRect(508, 50, 2, 2);
}

void tst_Outline::deviceShape()
{
    QFETCH(Params, p);
    QFETCH(qreal, ratio);
    QFETCH(QSize, window);
    QFETCH(QRect, tip);
    const QRegion shape = WindowSystem::toDevicePixels(Outline::region(p), ratio);
    QCOMPARE(WindowSystem::toDevicePixels(QRect(QPoint(0, 0), Outline::minimumWindowSize(p)), ratio).size(), window);
    QTEST(shape.boundingRect(), "bounds");
    // The tip alone fills its rows (bottom tail) or columns (side tail), out
    // to the window's last one, and shows the border.
    const bool side = p.corner == Wisplet::wpArrowRight;
    // The strip runs across the whole window through the tip's columns or rows. For the right tail
    // at 1.0 it is column 254 over all 110 rows, and the only pixel of the shape in it has to be
    // (254, 25).
    const QRect line = side ? QRect(tip.left(), 0, tip.width(), window.height())
                            : QRect(0, tip.top(), window.width(), tip.height());
    QCOMPARE(shape & line, QRegion(tip));
    // right() and bottom() name the last pixel inside the rectangle, hence the - 1. It ties the
    // shape's rounding to the window's: if they rounded differently, the tip would be clipped or
    // stop short of the window's edge.
    QCOMPARE(side ? tip.right() : tip.bottom(), side ? window.width() - 1 : window.height() - 1);
    const QImage image = renderAt(p, ratio);
    // All of the tip's device pixels must be border, also where the tip is two pixels wide or
    // high, so a line painted one device pixel thick at a larger ratio would fail.
    QCOMPARE(pixelsOf(image, Border) & tip, QRegion(tip));
}

void tst_Outline::deviceBorderMeetsTheShape_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<qreal>("ratio");

    using namespace Wisplet;
    const QList<std::pair<const char *, Params>> shapes{
        {"right", params(wpArrowRight, 17)},
        {"left, tail low", params(wpArrowLeft, 48)},
        {"down-left, F 60 H 40", Params{200, 40, wpArrowDownL, 0, 60}},
        {"down-right", Params{201, 65, wpArrowDownR, 0, 178}},
    };
    for (const auto &[name, p] : shapes)
        for (const qreal ratio : {1.25, 1.5, 1.75, 2.0})
            QTest::addRow("%s x%g", name, ratio) << p << ratio;
}

// At any ratio the border is what the shape's edge shows: no back colour on
// the outline, no border pixel cut away or thinned. At a whole ratio it is
// the logical border scaled.
void tst_Outline::deviceBorderMeetsTheShape()
{
    QFETCH(Params, p);
    QFETCH(qreal, ratio);
    const QImage image = renderAt(p, ratio);
    const QRegion shape = WindowSystem::toDevicePixels(Outline::region(p), ratio);
    const QRegion border = pixelsOf(image, Border);
    // Compared as pixel sets: the same pixels may come as different rectangles.
    QCOMPARE(border ^ (Outline::deviceBorder(p, ratio) & shape), QRegion());
    if (ratio == std::floor(ratio))
        QCOMPARE(border ^ WindowSystem::toDevicePixels(pixelsOf(render(p), Border), ratio), QRegion());

    for (const QRect &r : shape) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QPoint d(x, y);
                bool edge = false;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                    edge = edge || !shape.contains(d + step);
                if (edge && !border.contains(d))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 on the shape's edge is not border").arg(x).arg(y)));
            }
        }
    }
}

void tst_Outline::borderIsEvenOnEverySide_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("width");   // device pixels, on every side

    using namespace Wisplet;
    const QList<std::pair<const char *, Params>> shapes{
        {"right, A 17", params(wpArrowRight, 17)},
        {"down-left, F 60 H 40", Params{200, 40, wpArrowDownL, 0, 60}},
        {"down-right, W 201", Params{201, 65, wpArrowDownR, 0, 178}},
    };
    const QList<std::pair<qreal, int>> ratios{{1.0, 1}, {1.25, 1}, {1.5, 2}, {1.75, 2}, {2.0, 2}, {2.5, 3}};
    for (const auto &[name, p] : shapes)
        for (const auto &[ratio, width] : ratios)
            QTest::addRow("%s x%g", name, ratio) << p << ratio << width;
}

// The one-pixel border is as thick on the left as on the top, the right and
// the bottom, along the whole of each straight side of the body (at 1.75 it
// once was one device pixel on the left edge and two on the top and bottom).
void tst_Outline::borderIsEvenOnEverySide()
{
    QFETCH(Params, p);
    QFETCH(qreal, ratio);
    QFETCH(int, width);
    QCOMPARE(Outline::borderWidth(ratio), width);
    const QImage image = renderAt(p, ratio);
    const auto isBorder = [&](int x, int y) { return QColor(image.pixel(x, y)) == Border; };
    // Border pixels in a row from the first pixel drawn, going by step.
    const auto run = [&](int x, int y, int dx, int dy) {
        while (x >= 0 && y >= 0 && x < image.width() && y < image.height() && qAlpha(image.pixel(x, y)) == 0) {
            x += dx;
            y += dy;
        }
        int n = 0;
        for (; x >= 0 && y >= 0 && x < image.width() && y < image.height() && isBorder(x, y); x += dx, y += dy)
            ++n;
        return n;
    };
    const auto device = [&](int logical) { return WindowSystem::toDevicePixels(logical, ratio); };
    const bool sideTail = p.corner == Wisplet::wpArrowLeft || p.corner == Wisplet::wpArrowRight;
    // The straight left and right sides, y 5..H + 23 (less the side tail's rows).
    for (int y = 6; y <= p.H + 22; ++y) {
        if (sideTail && y >= p.A + 6 && y <= p.A + 19)
            continue;
        for (int dy = device(y); dy < device(y + 1); ++dy) {
            QVERIFY2(run(0, dy, 1, 0) == width, qPrintable(QStringLiteral("left side, device row %1: %2").arg(dy).arg(run(0, dy, 1, 0))));
            QVERIFY2(run(image.width() - 1, dy, -1, 0) == width,
                     qPrintable(QStringLiteral("right side, device row %1: %2").arg(dy).arg(run(image.width() - 1, dy, -1, 0))));
        }
    }
    // The straight top and bottom, x 23..W + 31 (less the bottom tail's columns).
    for (int x = 24; x <= p.W + 30; ++x) {
        if (!sideTail && x >= p.F - 12 && x <= p.F + 12)
            continue;
        for (int dx = device(x); dx < device(x + 1); ++dx) {
            QVERIFY2(run(dx, 0, 0, 1) == width, qPrintable(QStringLiteral("top, device column %1: %2").arg(dx).arg(run(dx, 0, 0, 1))));
            QVERIFY2(run(dx, image.height() - 1, 0, -1) == width,
                     qPrintable(QStringLiteral("bottom, device column %1: %2").arg(dx).arg(run(dx, image.height() - 1, 0, -1))));
        }
    }
}

void tst_Outline::renderedDeviceShapes_data()
{
    QTest::addColumn<Params>("p");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("area");   // device pixels
    QTest::addColumn<QByteArrayList>("expected");   // '#' border, '.' back, ' ' cut away

    using namespace Wisplet;
    // At 1.25 logical pixels are one device pixel wide, or two where an edge
    // rounds up (x 21, y 1, y 5). Device x 22..33, y 0..8: the top-left corner
    // of renderedShapes(), logical x 18..26, y 0..6. The border is one device
    // pixel thick where the logical pixel is two (y 1).
    QTest::newRow("top-left corner x1.25") << params(wpArrowRight) << 1.25 << QRect(22, 0, 12, 9)
                                           << QByteArrayList{"       #####",
                                                             "    ###.....",
                                                             "    #.......",
                                                             "   #........",
                                                             "  #.........",
                                                             "  #.........",
                                                             " #..........",
                                                             " #..........",
                                                             " #.........."};
    // At 1.5 by turns two and one: the right tail's tip, logical x 240..254,
    // y 24..28, in device x 360..382, y 36..43, reaching the last column; the
    // border two device pixels thick on the tail's edges as on the body's.
    QTest::newRow("right tail tip x1.5") << params(wpArrowRight) << 1.5 << QRect(360, 36, 23, 8)
                                         << QByteArrayList{"                       ",
                                                           "                       ",
                                                           "#######################",
                                                           "#####################  ",
                                                           "...............######  ",
                                                           "...............###     ",
                                                           "............###        ",
                                                           ".........######        "};
    // At 1.75 mostly two: the bottom-left tail from logical y 76 to the tip
    // (60, 84) in the last row, device x 100..113, y 133..148: the tail's
    // slanted side two device pixels thick, as its upright one.
    QTest::newRow("bottom-left tail tip x1.75") << Params{200, 40, wpArrowDownL, 0, 60} << 1.75 << QRect(100, 133, 14, 16)
                                                << QByteArrayList{"     ##.......",
                                                                  "     ##.......",
                                                                  "     ##.....##",
                                                                  "     ##.....##",
                                                                  "     ##.....##",
                                                                  "     ##...##  ",
                                                                  "     ##...##  ",
                                                                  "     ##.##    ",
                                                                  "     ##.##    ",
                                                                  "     ##.##    ",
                                                                  "     ##.##    ",
                                                                  "     ####     ",
                                                                  "     ####     ",
                                                                  "     ####     ",
                                                                  "     ##       ",
                                                                  "     ##       "};
}

void tst_Outline::renderedDeviceShapes()
{
    QFETCH(Params, p);
    QFETCH(qreal, ratio);
    QFETCH(QRect, area);
    QTEST(art(renderAt(p, ratio), area), "expected");
}

void tst_Outline::keptShapesFollowTheirParams_data()
{
    QTest::addColumn<Params>("first");
    QTest::addColumn<Params>("second");

    using namespace Wisplet;
    // Each row changes a single field, so a key that leaves that field out would hand back the
    // first shape for the second. A is varied with a side tail and F with a bottom one, where they
    // move the tip.
    QTest::newRow("W") << params(wpArrowDownL) << params(wpArrowDownL, 17, 123, 240);
    QTest::newRow("H") << params(wpArrowDownL) << params(wpArrowDownL, 17, 123, 200, 90);
    QTest::newRow("corner") << params(wpArrowDownL) << params(wpArrowDownR);
    QTest::newRow("A, side tail") << params(wpArrowLeft, 17) << params(wpArrowLeft, 48);
    QTest::newRow("F, bottom tail") << params(wpArrowDownR, 17, 123) << params(wpArrowDownR, 17, 150);
}

// Shapes are kept by their params: every field that moves a pixel is part of
// the key, and a shape built again after the kept ones moved on is the same.
void tst_Outline::keptShapesFollowTheirParams()
{
    QFETCH(Params, first);
    QFETCH(Params, second);

    // Both are shown while the first may still be kept, which is when a key missing a field would
    // mix them up. The check that they differ keeps a row from passing when its change moves no
    // pixel.
    const QImage firstShown = render(first);
    const QImage secondShown = render(second);
    QVERIFY(secondShown != firstShown);
    QVERIFY(Outline::region(second) != Outline::region(first));

    // Enough other shapes that neither of the two is kept any more.
    for (int W = 300; W < 332; ++W)
        Outline::region(params(Wisplet::wpArrowRight, 17, 123, W));
    // The second shape is shown again before the first, the reverse of the earlier order, and the
    // images from the first round serve as the expected result. A shape whose building depended on
    // what was kept before it would differ.
    QCOMPARE(render(second), secondShown);
    QCOMPARE(render(first), firstShown);
}

// The class with Q_OBJECT lives in this source file and not in a header, so the code that moc
// generates for it must be included here, after the class is complete.
QTEST_MAIN(tst_Outline)
#include "tst_outline.moc"
