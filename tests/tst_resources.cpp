// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include "resources/Resources.h"

#include <Wisplet/Enums.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <functional>

using namespace Wisplet;

namespace {

// Colours as the library writes them, 0x00BBGGRR.
QRgb bgr(std::uint32_t value)
{
    // The lowest byte is red, so 0x00E1FFFF becomes red 255, green 255, blue 225, a pale yellow.
    // qRgb also sets alpha to 255, which matters wherever a pixel is compared with these constants
    // without masking.
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

const QRgb kBackground = bgr(0x00E1FFFF);
const QRgb kOutline = bgr(0x00BFBFBF);
const QRgb kRim = bgr(0x00D0E7E0);
const QRgb kWhite = bgr(0x00FFFFFF);
const QRgb kDark = bgr(0x00808780);
// Red and green are zero and blue is 255, since the high byte of the triple is blue here.
const QRgb kMaskBlue = bgr(0x00FF0000);

// Height of one button face. Strip 101 stacks three of them, so a face starts at strip row face *
// 22.
constexpr int kButtonH = 22;
// Both the width and the height of a bullet cell; strip 102 stacks four cells.
constexpr int kBulletCell = 12;

QString describe(QRgb c)   // as #RRGGBB
{
    // Alpha is masked off and the number is padded to six hex digits, so pure blue prints as
    // #0000ff and not #ff.
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// Every pixel of `area`, in face coordinates, that is not `expected`.
QStringList mismatches(const QImage &strip, int faceTop, const QRect &area, QRgb expected)
{
    QStringList out;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops. Only y is shifted by faceTop, because faces are stacked vertically and share
    // their columns.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Alpha is dropped on both sides, so an image format that leaves the top byte unset
            // still compares equal.
            const QRgb got = strip.pixel(x, faceTop + y) & 0xFFFFFF;
            if (got != (expected & 0xFFFFFF))
                out << QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(describe(got));
        }
    return out;
}

// One straight run or single corner pixel of a face that must have a single colour. The Flat
// entries also serve buttonFaceBackground, which derives the whole outline from them.
struct Line
{
    const char *name;
    ButtonState face;   // the strips hold their faces in this order
    // Inclusive face coordinates: QRect(QPoint(3, 1), QPoint(63, 1)) is 61 pixels wide and one
    // high, while the four-number form used for the corners takes a width and a height.
    QRect pixels;
    QRgb colour;
};

// The lines of bitmap 101, within a 67 x 22 face. Corners, x 0..3 by
// y 0..3 and x 63..66 by y 18..21 (G outline, R rim, W white, D dark grey):
//
//          Flat      Up        Down
//  top     . . . .   . . . R   . . . R
//  left    . . . G   . . R W   . . R D
//          . . G .   . R W .   . R D .
//          . G . .   R W . .   R D . .
//
//  bottom  . . G .   . . D R   . . R W
//  right   . G . .   . D R .   . R W .
//          G . . .   D R . .   R W . .
//          . . . .   R . . .   W . . .
const QList<Line> &buttonLines()
{
    // Built once on first use and then shared by reference between the line test and the
    // background test, so both work from the same geometry.
    static const QList<Line> lines = {
        {"flat top", Flat, QRect(QPoint(3, 1), QPoint(63, 1)), kOutline},
        {"flat bottom", Flat, QRect(QPoint(3, 20), QPoint(63, 20)), kOutline},
        {"flat left", Flat, QRect(QPoint(1, 3), QPoint(1, 18)), kOutline},
        {"flat right", Flat, QRect(QPoint(65, 3), QPoint(65, 18)), kOutline},
        {"flat corner top left", Flat, QRect(2, 2, 1, 1), kOutline},
        {"flat corner top right", Flat, QRect(64, 2, 1, 1), kOutline},
        {"flat corner bottom left", Flat, QRect(2, 19, 1, 1), kOutline},
        {"flat corner bottom right", Flat, QRect(64, 19, 1, 1), kOutline},

        {"up rim top", Up, QRect(QPoint(3, 0), QPoint(63, 0)), kRim},
        {"up rim bottom", Up, QRect(QPoint(3, 21), QPoint(63, 21)), kRim},
        {"up rim left", Up, QRect(QPoint(0, 3), QPoint(0, 18)), kRim},
        {"up rim right", Up, QRect(QPoint(66, 3), QPoint(66, 18)), kRim},
        {"up white top", Up, QRect(QPoint(3, 1), QPoint(63, 1)), kWhite},
        {"up white left", Up, QRect(QPoint(1, 3), QPoint(1, 18)), kWhite},
        {"up dark bottom", Up, QRect(QPoint(3, 20), QPoint(63, 20)), kDark},
        {"up dark right", Up, QRect(QPoint(65, 3), QPoint(65, 18)), kDark},

        {"down rim top", Down, QRect(QPoint(3, 0), QPoint(63, 0)), kRim},
        {"down rim left", Down, QRect(QPoint(0, 3), QPoint(0, 18)), kRim},
        {"down rim bottom", Down, QRect(QPoint(3, 20), QPoint(63, 20)), kRim},
        {"down rim right", Down, QRect(QPoint(65, 3), QPoint(65, 18)), kRim},
        {"down dark top", Down, QRect(QPoint(3, 1), QPoint(63, 1)), kDark},
        {"down dark left", Down, QRect(QPoint(1, 3), QPoint(1, 18)), kDark},
        {"down white bottom", Down, QRect(QPoint(3, 21), QPoint(63, 21)), kWhite},
        {"down white right", Down, QRect(QPoint(66, 3), QPoint(66, 18)), kWhite},
    };
    return lines;
}

// Inside the lines of a raised or sunk face: every pixel but the four
// inner corners, which may take either neighbour's colour.
bool insideFrame(int x, int y)
{
    // The union of a wide, short rectangle and a narrow, tall one. Their difference leaves out
    // exactly (2,2), (64,2), (2,19) and (64,19).
    return (x >= 2 && x <= 64 && y >= 3 && y <= 18) || (x >= 3 && x <= 63 && y >= 2 && y <= 19);
}

bool isGrey(QRgb c, int tolerance = 0)
{
    // Neighbouring channels are compared, so with a tolerance of 4 red and blue may differ by up
    // to 8: (100,104,108) passes. The default of 0 demands three equal channels.
    return qAbs(qRed(c) - qGreen(c)) <= tolerance && qAbs(qGreen(c) - qBlue(c)) <= tolerance;
}

int lightness(QRgb c)
{
    // HSL lightness, the midpoint of the largest and smallest channel, from 0 to 255. Alpha plays
    // no part, as QColor built from a QRgb ignores it.
    return QColor(c).lightness();
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus _data, calls the latter once to fill
// a table, then runs the test once per row. Colours and shapes are checked on bitmapImage(), whose
// pixels can be read directly; bitmap(), icon() and controlMarker() are checked as pixmaps. No
// state is kept between tests, so each can run alone.
class tst_Resources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sizes_data();
    void sizes();
    void builtInPicturesLoadNoImagePlugin();
    void unknownIdsAreNull_data();
    void unknownIdsAreNull();

    void buttonFaceLines_data();
    void buttonFaceLines();
    void buttonFaceBackground_data();
    void buttonFaceBackground();
    void buttonFacePalette_data();
    void buttonFacePalette();

    void bulletFaces_data();
    void bulletFaces();
    void bulletsBrightenFromFlatToDown();

    void bulbRuns_data();
    void bulbRuns();
    void bulbCountsAndColours();

    void icons_data();
    void icons();
};

void tst_Resources::init()
{
    // Qt Test calls init() before each data row, not just once per test function, so a row starts
    // with this in force.
    WispletTest::failOnStrayWarnings();
}

void tst_Resources::cleanup()
{
    // This runs after a failed row too, because a failing QVERIFY or QCOMPARE merely returns from
    // the test function.
    WispletTest::verifyNothingLeft();
}

void tst_Resources::sizes_data()
{
    // The column types must match what is streamed in below and what QFETCH asks for; a mismatch
    // aborts the run.
    QTest::addColumn<QPixmap>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");

    // The heights follow from the strips: 3 faces of 22 rows give 66, and 4 cells of 12 give 48.
    QTest::newRow("bitmap 101") << Resources::bitmap(101) << QSize(67, 66) << false;
    QTest::newRow("bitmap 102") << Resources::bitmap(102) << QSize(12, 48) << false;
    QTest::newRow("bitmap 103") << Resources::bitmap(103) << QSize(18, 27) << false;
    for (int id = wpIconCritical; id <= wpIconInformation; ++id)
        QTest::addRow("icon %d", id) << Resources::icon(id) << QSize(32, 32) << true;
    QTest::newRow("marker") << Resources::controlMarker() << QSize(31, 29) << true;
}

// Bitmaps carry no alpha: their transparency, where they have one, is the
// mask colour, which must survive as exact RGB.
void tst_Resources::sizes()
{
    QFETCH(QPixmap, picture);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);

    // Checked first, so that a picture that failed to load is reported as such and not as a wrong
    // size of 0 x 0.
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.hasAlphaChannel(), alpha);
}

// Every balloon reads these; an image format plugin loaded to find out they
// are PNGs costs each process its libraries (a jpeg codec among them).
void tst_Resources::builtInPicturesLoadNoImagePlugin()
{
    // The pictures are loaded before the map is read; a plugin pulled in by any of them would stay
    // mapped and show up below.
    QVERIFY(!Resources::bitmapImage(101).isNull());
    for (int id = wpIconCritical; id <= wpIconInformation; ++id)
        QVERIFY(!Resources::icon(id).isNull());
    QVERIFY(!Resources::controlMarker().isNull());

    // Linux lists here the files mapped into the process, shared libraries included, so the test
    // needs that file system. The list covers the whole process, so a plugin loaded by an earlier
    // test counts as well.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    // Qt keeps its image format plugins in a directory named imageformats, so the path alone gives
    // one away. The offending line becomes the failure message.
    for (const QByteArray &line : maps.readAll().split('\n'))
        QVERIFY2(!line.contains("/imageformats/"), line.constData());
}

void tst_Resources::unknownIdsAreNull_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("isBitmap");

    // 100 and 104 sit just outside the range 101 to 103, where an off-by-one in the lookup would
    // show. The rows with an id of the other kind make sure that the bitmap and icon lookups do
    // not answer for each other.
    QTest::newRow("bitmap 100") << 100 << true;
    QTest::newRow("bitmap 104") << 104 << true;
    QTest::newRow("bitmap 0") << 0 << true;
    QTest::newRow("icon id as bitmap") << int(wpIconCritical) << true;
    QTest::newRow("icon 10") << 10 << false;
    QTest::newRow("icon 15") << 15 << false;
    QTest::newRow("custom icon code") << int(wpIconCustom) << false;
    QTest::newRow("bitmap id as icon") << 101 << false;
}

void tst_Resources::unknownIdsAreNull()
{
    QFETCH(int, id);
    QFETCH(bool, isBitmap);
    if (isBitmap) {
        // Bitmaps can be fetched as a pixmap or as an image, and both ways must reject the id.
        QVERIFY(Resources::bitmap(id).isNull());
        QVERIFY(Resources::bitmapImage(id).isNull());
    } else {
        QVERIFY(Resources::icon(id).isNull());
    }
}

void tst_Resources::buttonFaceLines_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QRgb>("colour");
    // One row per line, so a failure names the edge that is wrong. The enum goes in as int to
    // match the column type.
    for (const Line &line : buttonLines())
        QTest::newRow(line.name) << int(line.face) << line.pixels << line.colour;
}

void tst_Resources::buttonFaceLines()
{
    QFETCH(int, face);
    QFETCH(QRect, pixels);
    QFETCH(QRgb, colour);

    const QImage strip = Resources::bitmapImage(101);
    // The size is settled before any pixel is read, since the coordinates below are valid only for
    // a strip of 67 x 66.
    QCOMPARE(strip.size(), QSize(67, 3 * kButtonH));
    // For a face value of 2 the offset is 44, so face row 21 is strip row 65, the last one.
    const QStringList wrong = mismatches(strip, face * kButtonH, pixels, colour);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("want %1: ").arg(describe(colour)) + wrong.join(QStringLiteral(", "))));
}

void tst_Resources::buttonFaceBackground_data()
{
    QTest::addColumn<int>("face");
    QTest::newRow("flat") << int(Flat);
    QTest::newRow("up") << int(Up);
    QTest::newRow("down") << int(Down);
}

// Flat is only its outline, so every other pixel of it is background.
// Up and Down are background inside their lines and on the
// four outer corner pixels, which the rounded rim leaves open.
void tst_Resources::buttonFaceBackground()
{
    QFETCH(int, face);
    const QImage strip = Resources::bitmapImage(101);

    // Flat's lines and corners expanded to single pixels: two runs of 61, two of 16 and four
    // corners make 158, which leaves 1316 of the 1474 face pixels to be background.
    QSet<std::pair<int, int>> outline;
    for (const Line &line : buttonLines()) {
        if (line.face != Flat)
            continue;
        for (int y = line.pixels.top(); y <= line.pixels.bottom(); ++y)
            for (int x = line.pixels.left(); x <= line.pixels.right(); ++x)
                outline.insert({x, y});
    }

    // The two lambdas have different types, so each is wrapped in std::function to give the
    // conditional one common type. The first refers to the local set, which outlives its use here.
    const std::function<bool(int, int)> isBackground = face == Flat
        ? std::function<bool(int, int)>([&](int x, int y) { return !outline.contains({x, y}); })
        : std::function<bool(int, int)>([](int x, int y) {
              // For Up and Down this selects 1130 inner pixels and 4 outer corners. The pixels it
              // passes over are still held to the face's colours by buttonFacePalette.
              return insideFrame(x, y) || ((x == 0 || x == 66) && (y == 0 || y == 21));
          });

    QStringList wrong;
    for (int y = 0; y < kButtonH; ++y)
        for (int x = 0; x < 67; ++x)
            if (isBackground(x, y))
                wrong << mismatches(strip, face * kButtonH, QRect(x, y, 1, 1), kBackground);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void tst_Resources::buttonFacePalette_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QList<QRgb>>("palette");
    QTest::newRow("flat") << int(Flat) << QList<QRgb>{kBackground, kOutline};
    // Up and Down share one palette and differ just in where the white and the dark grey lie,
    // which buttonFaceLines checks.
    QTest::newRow("up") << int(Up) << QList<QRgb>{kBackground, kRim, kWhite, kDark};
    QTest::newRow("down") << int(Down) << QList<QRgb>{kBackground, kRim, kWhite, kDark};
}

// A 16-colour picture: a smoothed or blended edge would add colours.
void tst_Resources::buttonFacePalette()
{
    QFETCH(int, face);
    QFETCH(QList<QRgb>, palette);
    const QImage strip = Resources::bitmapImage(101);

    QSet<QRgb> used;
    // Alpha is forced to 255 because the expected colours come from qRgb and carry it; without
    // this, equal colours could land in the set as different values.
    for (int y = 0; y < kButtonH; ++y)
        for (int x = 0; x < 67; ++x)
            used.insert(strip.pixel(x, face * kButtonH + y) | 0xFF000000);
    // Comparing sets works both ways: an extra colour fails, and so does an expected colour that
    // is not used anywhere in the face.
    QCOMPARE(used, QSet<QRgb>(palette.cbegin(), palette.cend()));
}

void tst_Resources::bulletFaces_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<bool>("greyBody");
    QTest::addColumn<bool>("whiteCentre");
    QTest::newRow("flat") << int(Flat) << false << false;
    QTest::newRow("up") << int(Up) << false << false;
    QTest::newRow("down") << int(Down) << false << true;
    QTest::newRow("disabled") << int(Disabled) << true << true;
}

// Each 12 x 12 cell holds a ball about 10 pixels across: grey rim on the
// upper left, white on the lower right, pale yellow around it.
void tst_Resources::bulletFaces()
{
    QFETCH(int, face);
    QFETCH(bool, greyBody);
    QFETCH(bool, whiteCentre);

    const QImage strip = Resources::bitmapImage(102);
    QCOMPARE(strip.size(), QSize(kBulletCell, 4 * kBulletCell));
    // Cutting the cell out lets the checks below use coordinates from 0 to 11 whichever face is
    // tested.
    const QImage cell = strip.copy(0, face * kBulletCell, kBulletCell, kBulletCell);
    // Opaque alpha makes the result directly comparable with the constants from bgr().
    auto px = [&](int x, int y) { return cell.pixel(x, y) | 0xFF000000; };

    for (const QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 11), QPoint(11, 11)})
        QCOMPARE(QColor(px(corner.x(), corner.y())), QColor(kBackground));

    // The two middle rows of the cell, where the ball is widest.
    for (int y : {5, 6}) {
        int first = -1, last = -1;
        for (int x = 0; x < kBulletCell; ++x)
            if (px(x, y) != kBackground) {
                if (first < 0)
                    first = x;
                last = x;
            }
        // A ball from column 1 to 10 spans 10. A row with no ball pixel leaves both ends at -1,
        // giving a span of 1, which fails as it should.
        QVERIFY2(last - first + 1 >= 9 && last - first + 1 <= 11, qPrintable(QStringLiteral("row %1: %2..%3").arg(y).arg(first).arg(last)));
    }

    // The first ball pixel met from each corner along the diagonal.
    auto firstOnDiagonal = [&](int x, int y, int step) {
        while (px(x, y) == kBackground)
            x += step, y += step;
        return px(x, y);
    };
    // A step of 1 walks down and right from the top left corner; the call with -1 walks up and
    // left from the bottom right. Either of two greys is accepted as the rim.
    const QRgb upperLeft = firstOnDiagonal(0, 0, 1);
    QVERIFY2(upperLeft == bgr(0x00AFB0AF) || upperLeft == kDark, qPrintable(describe(upperLeft)));
    QCOMPARE(QColor(firstOnDiagonal(11, 11, -1)), QColor(kWhite));

    // A point to the lower right of the centre, clear of the two pixels tested for white at the
    // end.
    const QRgb body = px(8, 8);
    if (greyBody) {
        QVERIFY2(isGrey(body, 4), qPrintable(describe(body)));
    } else {
        // Blue must lead red clearly but may equal green, so both blue and cyan bodies pass:
        // (0,200,200) does, while a grey does not.
        QVERIFY2(qBlue(body) > qRed(body) + 40 && qBlue(body) >= qGreen(body), qPrintable(describe(body)));
    }
    // An equality, so faces marked false must have white at neither pixel. Up is one of them
    // although it has a white highlight, which must therefore lie elsewhere in the ball.
    QCOMPARE(px(5, 5) == kWhite || px(6, 6) == kWhite, whiteCentre);
}

// Flat is the darkest ball, Up brighter, Down the light one.
void tst_Resources::bulletsBrightenFromFlatToDown()
{
    const QImage strip = Resources::bitmapImage(102);
    auto meanLightness = [&](int face) {
        int sum = 0;
        // A 6 x 6 window in the middle of the ball. The pale background is kept out, as it would
        // lift the mean of each face.
        for (int y = 3; y <= 8; ++y)
            for (int x = 3; x <= 8; ++x)
                sum += lightness(strip.pixel(x, face * kBulletCell + y));
        // The division by 36 pixels drops the fraction, so faces whose means differ by less than
        // one may come out equal and fail the strict comparisons below.
        return sum / 36;
    };
    QVERIFY(meanLightness(Flat) < meanLightness(Up));
    QVERIFY(meanLightness(Up) < meanLightness(Down));

    auto hasPixel = [&](int face, const std::function<bool(QRgb)> &test) {
        for (int y = 0; y < kBulletCell; ++y)
            for (int x = 0; x < kBulletCell; ++x)
                if (test(strip.pixel(x, face * kBulletCell + y)))
                    return true;
        return false;
    };
    // Red must be more than 40 below green, which rules out white and the pale yellow background,
    // so this test can search the whole cell.
    auto lightCyan = [](QRgb c) { return qGreen(c) > 200 && qBlue(c) > 200 && qRed(c) < qGreen(c) - 40; };
    auto white = [](QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; };
    QVERIFY(hasPixel(Flat, lightCyan));
    QVERIFY(hasPixel(Up, lightCyan));
    // White in Flat would sit only on its rim; Up's highlight adds white inside.
    auto whiteInside = [&](int face) {
        // Limited to the middle of the cell so that the white rim on the lower right is not taken
        // for a highlight.
        for (int y = 3; y <= 8; ++y)
            for (int x = 3; x <= 8; ++x)
                if (white(strip.pixel(x, face * kBulletCell + y)))
                    return true;
        return false;
    };
    QVERIFY(!whiteInside(Flat));
    QVERIFY(whiteInside(Up));
}

void tst_Resources::bulbRuns_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");

    // Rows and columns are inclusive, and the entries cover rows 0 to 26 without a gap or overlap.
    // Their areas add up to 331 pixels, the count that bulbCountsAndColours expects.
    QTest::newRow("row 0") << 0 << 0 << 5 << 12;
    QTest::newRow("row 1") << 1 << 1 << 3 << 14;
    QTest::newRow("row 2") << 2 << 2 << 2 << 15;
    QTest::newRow("rows 3-4") << 3 << 4 << 1 << 16;
    QTest::newRow("rows 5-10") << 5 << 10 << 0 << 17;
    QTest::newRow("rows 11-12") << 11 << 12 << 1 << 16;
    QTest::newRow("row 13") << 13 << 13 << 2 << 15;
    QTest::newRow("rows 14-15") << 14 << 15 << 3 << 14;
    QTest::newRow("row 16") << 16 << 16 << 4 << 13;
    QTest::newRow("rows 17-24") << 17 << 24 << 5 << 12;
    QTest::newRow("row 25") << 25 << 25 << 5 << 11;
    QTest::newRow("row 26") << 26 << 26 << 6 << 11;
}

// The suggest window takes its shape from these runs: a mask-blue pixel
// inside one would be a hole in the window, a stray one outside a speck.
void tst_Resources::bulbRuns()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);

    const QImage bulb = Resources::bitmapImage(103);
    QCOMPARE(bulb.size(), QSize(18, 27));
    QStringList wrong;
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < bulb.width(); ++x) {
            const bool blue = (bulb.pixel(x, y) & 0xFFFFFF) == (kMaskBlue & 0xFFFFFF);
            // A pixel is wrong when both sides agree: blue within the run, or not blue outside it.
            // In row 0, columns 5 to 12 must not be blue and the other ten must be.
            if (blue == (x >= firstColumn && x <= lastColumn))
                wrong << QStringLiteral("(%1,%2)").arg(x).arg(y);
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void tst_Resources::bulbCountsAndColours()
{
    const QImage bulb = Resources::bitmapImage(103);
    // The expected colour is written out in plain RGB here, independent of kMaskBlue and its byte
    // order.
    for (const QPoint corner : {QPoint(0, 0), QPoint(17, 0), QPoint(0, 26), QPoint(17, 26)})
        QCOMPARE(QColor(bulb.pixel(corner)), QColor(0, 0, 255));

    int blue = 0;
    QStringList wrong;
    for (int y = 0; y < bulb.height(); ++y)
        for (int x = 0; x < bulb.width(); ++x) {
            const QRgb c = bulb.pixel(x, y);
            // Mask pixels are counted and skipped, as they belong to neither glass nor base and
            // would fail both colour rules.
            if ((c & 0xFFFFFF) == (kMaskBlue & 0xFFFFFF)) {
                ++blue;
                continue;
            }
            // Glass: yellow into green, up to a near white; never bluish.
            // Base: neutral greys.
            const bool ok = y <= 18 ? qGreen(c) >= 192 && qRed(c) >= 96 && qBlue(c) <= qMin(qRed(c), qGreen(c))
                                    : isGrey(c);
            if (!ok)
                wrong << QStringLiteral("(%1,%2) %3").arg(x).arg(y).arg(describe(c));
        }
    QCOMPARE(blue, 155);
    // Together with the 155 above this fixes the area at 486 pixels, which is 18 x 27.
    QCOMPARE(bulb.width() * bulb.height() - blue, 331);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));

    // The near-white highlight sits left of the centre.
    int brightest = 0, brightestX = -1;
    for (int y = 0; y <= 18; ++y)
        for (int x = 0; x < bulb.width(); ++x) {
            const QRgb c = bulb.pixel(x, y);
            // Mask pixels have to be left out, since their blue of 255 would win. The strict
            // comparison keeps the first of equal pixels, counting from the top and from the left.
            if ((c & 0xFFFFFF) != (kMaskBlue & 0xFFFFFF) && qBlue(c) > brightest)
                brightest = qBlue(c), brightestX = x;
        }
    QVERIFY(brightest >= 200);
    // With 18 columns, 0 to 8 are the left half. The starting value of -1 cannot slip through, as
    // the check before it fails when nothing was found.
    QVERIFY(brightestX < 9);
}

void tst_Resources::icons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QPoint>("bodyAt");
    QTest::addColumn<QColor>("bodyHue");   // the dominant channel of the body
    QTest::addColumn<QPoint>("glyphAt");
    QTest::addColumn<QColor>("glyph");

    // The sample points belong to these drawings: bodyAt must hit plain body colour and glyphAt
    // the stroke of the sign. If an icon is redrawn, they need to move with it.
    QTest::newRow("critical: red disc, white X") << int(wpIconCritical) << QPoint(16, 4) << QColor(Qt::red) << QPoint(16, 16) << QColor(Qt::white);
    QTest::newRow("question: blue, white ?") << int(wpIconQuestion) << QPoint(27, 14) << QColor(Qt::blue) << QPoint(17, 22) << QColor(Qt::white);
    QTest::newRow("exclamation: yellow, black !") << int(wpIconExclamation) << QPoint(10, 25) << QColor(Qt::yellow) << QPoint(16, 14) << QColor(Qt::black);
    QTest::newRow("information: blue disc, white i") << int(wpIconInformation) << QPoint(16, 4) << QColor(Qt::blue) << QPoint(16, 19) << QColor(Qt::white);
}

void tst_Resources::icons()
{
    QFETCH(int, id);
    QFETCH(QPoint, bodyAt);
    QFETCH(QColor, bodyHue);
    QFETCH(QPoint, glyphAt);
    QFETCH(QColor, glyph);

    // A fixed format with separate alpha makes the channel values independent of how the pixmap
    // stores them.
    const QImage image = Resources::icon(id).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    // Both top corners must be fully transparent, as no icon reaches into them.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(31, 0)), 0);

    const QColor body = image.pixelColor(bodyAt);
    QCOMPARE(body.alpha(), 255);
    // Each of the body's channels is high exactly where the hue's is.
    for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        // For yellow, red and green must exceed 150 and blue must not. For red, a body of
        // (220,60,40) passes, but (220,160,40) fails on its green.
        const bool want = (bodyHue.*channel)() > 128;
        QVERIFY2(((body.*channel)() > 150) == want, qPrintable(body.name()));
    }
    const QColor mark = image.pixelColor(glyphAt);
    QCOMPARE(mark.alpha(), 255);
    // Only lightness is compared, leaving some room for shading: a white sign needs at least 216
    // and a black one at most 39.
    QVERIFY2(qAbs(mark.lightness() - glyph.lightness()) < 40, qPrintable(mark.name()));

    // Catches an id that returns another icon's picture, which the colour samples might let
    // through for the two blue icons.
    for (int other = wpIconCritical; other <= wpIconInformation; ++other)
        if (other != id)
            QVERIFY(Resources::icon(other).toImage() != Resources::icon(id).toImage());
}

// Supplies main() with the application object that QPixmap needs before the data slots run. The
// moc output is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
