// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "NothingLeft.h"

#include "framework/ColourKeyShape.h"
#include "host/SystemColours.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Wisplet;

namespace {
// QColor takes red, green and blue in that order, while the mask value keeps blue in its highest
// colour byte.
const QColor Blue(0, 0, 255);   // the bulb's background, MaskColor 0x00FF0000
const QColor Yellow(255, 255, 0);

// Filled as RGB32 first and converted afterwards, so the colour is set the same way whatever the
// target format.
QImage filled(QSize size, const QColor &colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.convertToFormat(format);
}

// Squares of \a cell pixels, \a key where x / cell + y / cell is even.
QImage checkerboard(int size, int cell, const QColor &key, const QColor &other)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixelColor(x, y, (x / cell + y / cell) % 2 == 0 ? key : other);
    return image;
}

// A filled disc on the key colour, as a large round picture would be.
QImage blob(int size, const QColor &key)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(key);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);   // soft edges: many colours, one key
    painter.setPen(Qt::NoPen);
    painter.setBrush(Yellow);
    painter.drawEllipse(QRectF(size * 0.1, size * 0.15, size * 0.8, size * 0.7));
    return image;
}

// The rectangles of a QRegion do not overlap, so the sum of their areas is the number of pixels in
// it.
int area(const QRegion &region)
{
    int sum = 0;
    for (const QRect &r : region)
        sum += r.width() * r.height();
    return sum;
}

// Empty when the region holds exactly the pixels of \a image that differ
// from \a key, each once; else the first pixel that is wrong.
QString mismatch(const QRegion &region, const QImage &image, const QColor &key)
{
    // One byte per pixel serves as a map of what the region has covered: 0 for not yet, 1 for
    // covered.
    QImage covered(image.size(), QImage::Format_Grayscale8);
    covered.fill(0);
    int overlaps = 0;
    for (const QRect &r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                // Checked before the map is written, as a rectangle reaching past the picture
                // would otherwise write outside the scan line.
                if (!image.rect().contains(x, y))
                    return QStringLiteral("(%1, %2) lies outside the picture").arg(x).arg(y);
                uchar &c = covered.scanLine(y)[x];
                // Adds the old value before it is set: 0 on the first visit, 1 on a repeated one,
                // so the sum counts the repeats.
                overlaps += c;
                c = 1;
            }
    }
    if (overlaps)
        return QStringLiteral("%1 pixels covered twice").arg(overlaps);
    // Drops the alpha byte, here and from every pixel below, so that only the colour decides.
    const QRgb keyRgb = key.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool opaque = (image.pixel(x, y) & 0xFFFFFF) != keyRgb;
            // Catches both kinds of error, a coloured pixel left out and a key pixel taken in, and
            // names the first one row by row.
            if (opaque != bool(covered.constScanLine(y)[x]))
                return QStringLiteral("(%1, %2) should be %3").arg(x).arg(y).arg(opaque ? "in" : "out");
        }
    return QString();
}
} // namespace

// Checks that the region built from a picture holds exactly the pixels that differ from a key
// colour, in as few rectangles as expected. Table rows give a picture, a key and the expected
// numbers; area() and mismatch() then judge the region without relying on the code that made it.
// The remaining tests fix the built-in bulb row by row, compare pixel formats, and look at alpha
// and at a key taken from the system palette.
class tst_ColourKeyShape : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void shape_data();
    void shape();
    void builtInBulbRowByRow();
    void everyFormatGivesTheSameShape_data();
    void everyFormatGivesTheSameShape();
    void alphaIsNotLookedAt();
    void systemMaskColour();
};

void tst_ColourKeyShape::init()
{
    WispletTest::failOnStrayWarnings();
}

void tst_ColourKeyShape::shape_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QColor>("key");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("rects");

    const QImage bulb = Resources::bitmapImage(103);
    QTest::newRow("built-in bulb: 331 pixels, one run a row, 12 bands") << bulb << Blue << 331 << 12;
    // White does not occur in the bulb, so nothing is cut out: 18 * 27 = 486 pixels in a single
    // rectangle.
    QTest::newRow("built-in bulb with a key it lacks: the whole picture") << bulb << QColor(Qt::white) << 18 * 27 << 1;
    QTest::newRow("all mask colour: empty") << filled(QSize(50, 40), Blue) << Blue << 0 << 0;
    QTest::newRow("no mask colour: one rectangle") << filled(QSize(50, 40), Yellow) << Blue << 2000 << 1;
    QTest::newRow("1 x 1 opaque") << filled(QSize(1, 1), Yellow) << Blue << 1 << 1;
    QTest::newRow("1 x 1 of the key") << filled(QSize(1, 1), Blue) << Blue << 0 << 0;
    QTest::newRow("null picture") << QImage() << Blue << 0 << 0;
    // Pixel squares: no two neighbouring rows alike, so no band grows.
    QTest::newRow("checkerboard 8 x 8") << checkerboard(8, 1, Blue, Yellow) << Blue << 32 << 32;
    // Each pair of equal rows merges into one band: 4 bands with 2 runs each make 8 rectangles of
    // 4 pixels, 32 in all.
    QTest::newRow("checkerboard of 2 x 2 squares") << checkerboard(8, 2, Blue, Yellow) << Blue << 32 << 8;
    // Half of the pixels, each a rectangle of its own: 524288 of them, the largest region in the
    // table.
    QTest::newRow("checkerboard 1024 x 1024") << checkerboard(1024, 1, Blue, Yellow) << Blue << 512 * 1024 << 512 * 1024;
    // Equal runs in neighbouring rows join, so 300 rows make one rectangle.
    QTest::newRow("one column") << filled(QSize(1, 300), Yellow) << Blue << 300 << 1;
    QTest::newRow("one row") << filled(QSize(300, 1), Yellow) << Blue << 300 << 1;
    // The soft edge leaves no simple formula for the area, so the loop below counts the pixels
    // whose colour is not the blue key.
    const QImage disc = blob(1024, Blue);
    int discPixels = 0;
    for (int y = 0; y < disc.height(); ++y)
        for (int x = 0; x < disc.width(); ++x)
            discPixels += (disc.pixel(x, y) & 0xFFFFFF) != 0x0000FF;
    // -1 stands for a number of rectangles that is not checked; shape() compares only values from
    // 0 up.
    QTest::newRow("round blob 1024 x 1024") << disc << Blue << discPixels << -1;
}

void tst_ColourKeyShape::shape()
{
    QFETCH(QImage, image);
    QFETCH(QColor, key);
    QFETCH(int, rects);
    const QRegion region = ColourKeyShape::region(image, key);
    QTEST(area(region), "area");
    if (rects >= 0)
        QCOMPARE(region.rectCount(), rects);
    // A null picture has no pixels to compare; its row is settled by the area and rectangle count
    // of 0.
    if (!image.isNull())
        QCOMPARE(mismatch(region, image, key), QString());
}

// The published runs of the bulb, first and last column of each row:
//
//   row 0: 5-12      .....########.....
//   row 1: 3-14      ...############...
//   rows 5-10: 0-17  ##################
//   row 26: 6-11     ......######......
void tst_ColourKeyShape::builtInBulbRowByRow()
{
    // All four numbers are inclusive. {3, 4, 1, 16} covers rows 3 and 4 and columns 1 to 16, which
    // is 2 * 16 = 32 pixels; the twelve bands together give the 331 of shape_data().
    struct Band { int top, bottom, first, last; };
    const Band bands[] = {
        {0, 0, 5, 12}, {1, 1, 3, 14}, {2, 2, 2, 15}, {3, 4, 1, 16}, {5, 10, 0, 17}, {11, 12, 1, 16},
        {13, 13, 2, 15}, {14, 15, 3, 14}, {16, 16, 4, 13}, {17, 24, 5, 12}, {25, 25, 5, 11}, {26, 26, 6, 11},
    };
    QRegion expected;
    // A QRect made from two points includes both corners, which suits the inclusive numbers, and
    // += unites it with the region so far.
    for (const Band &b : bands)
        expected += QRect(QPoint(b.first, b.top), QPoint(b.last, b.bottom));
    const QImage bulb = Resources::bitmapImage(103);
    QCOMPARE(bulb.size(), QSize(18, 27));
    const QRegion shape = ColourKeyShape::region(bulb, Blue);
    QCOMPARE(shape, expected);
    // Twelve bands, twelve rectangles: neighbouring rows with the same run must have been joined,
    // as rows 17 to 24 are.
    QCOMPARE(shape.rectCount(), int(std::size(bands)));
}

void tst_ColourKeyShape::everyFormatGivesTheSameShape_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    // Premultiplying changes nothing here because the pixels are fully opaque.
    QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("palette of 256") << int(QImage::Format_Indexed8);
    QTest::newRow("RGB888") << int(QImage::Format_RGB888);
    QTest::newRow("RGBA8888") << int(QImage::Format_RGBA8888);
}

void tst_ColourKeyShape::everyFormatGivesTheSameShape()
{
    QFETCH(int, format);
    // Only two colours, so even the conversion to a palette of 256 loses nothing and any
    // difference would come from reading the format.
    const QImage source = checkerboard(24, 3, Blue, Yellow);
    const QImage image = source.convertToFormat(QImage::Format(format));
    // Makes sure the picture really is in the format of the row before its shape is judged.
    QCOMPARE(image.format(), QImage::Format(format));
    QCOMPARE(ColourKeyShape::region(image, Blue), ColourKeyShape::region(source, Blue));
    // The comparison above would also hold if both shapes were wrong in the same way, so the area
    // is checked against a fixed number: half of 576, 288.
    QCOMPARE(area(ColourKeyShape::region(image, Blue)), 24 * 24 / 2);
}

// The key is a colour, not a transparency: a see-through pixel of another
// colour belongs to the shape, an opaque one of the key colour does not.
void tst_ColourKeyShape::alphaIsNotLookedAt()
{
    // Not premultiplied, so a pixel with alpha 0 keeps its colour. In a premultiplied format the
    // two see-through pixels would both turn black and could not be told apart.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 255, 255));   // the key, opaque
    image.setPixel(1, 0, qRgba(0, 0, 255, 0));     // the key, see-through
    image.setPixel(2, 0, qRgba(255, 255, 0, 0));   // another colour, see-through
    // Pixel 1 is left out despite its alpha and pixel 2 is kept despite its own: one pixel at x =
    // 2.
    QCOMPARE(ColourKeyShape::region(image, Blue), QRegion(2, 0, 1, 1));
}

// MaskColor's default is system colour 15, the button face: resolved first.
void tst_ColourKeyShape::systemMaskColour()
{
    const QColor face = toQColor(0x8000000F);
    // Ties the resolved colour to the palette, so the square below is cut out against the colour
    // the widgets really use.
    QCOMPARE(face, QApplication::palette().color(QPalette::Button));
    QImage image = filled(QSize(10, 10), face);
    // The unnamed painter ends with this statement, so the square is finished before the region is
    // built.
    QPainter(&image).fillRect(QRect(4, 4, 3, 3), Yellow);
    QCOMPARE(ColourKeyShape::region(image, face), QRegion(4, 4, 3, 3));
}

// The application object it creates supplies the palette read by systemMaskColour().
QTEST_MAIN(tst_ColourKeyShape)
#include "tst_colourkeyshape.moc"
