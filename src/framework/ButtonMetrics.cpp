// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonMetrics.h"

#include "core/Conversions.h"

#include <algorithm>
#include <limits>

namespace Wisplet::ButtonMetrics {

namespace {
constexpr int InsetXTwips = 90;
constexpr int InsetYTwips = 60;
constexpr int DotStepTwips = 30;
constexpr int OptionFocusOutsetTwips = 30;
} // namespace

Sizes sizeButtons(QSize strip, int faces, int captionHeight, double twipsPerPixelY)
{
    // Without faces the height is 0 rather than a division by zero.
    const double faceHeight = faces > 0 ? double(strip.height()) / faces : 0.0;
    Sizes s{};
    s.boxWidth = strip.width();
    s.boxHeight = faceHeight;
    // A 60-pixel strip of 3 faces has 20-pixel faces; a 13-pixel caption then starts at 10 - 6.5 =
    // 3.5, rounded to 4. A caption taller than the face gets a negative top.
    s.captionTop = Conversions::roundHalfEvenToInt(faceHeight / 2 - captionHeight / 2.0);
    s.restingTopTwips = toTwips(s.captionTop, twipsPerPixelY);
    // Rounded to whole twips before it is multiplied, so the Down offset stays an exact multiple
    // of one face.
    const int faceTwips = toTwips(faceHeight, twipsPerPixelY);
    s.upOffsetTwips = ButtonState::Up * faceTwips;
    s.downOffsetTwips = ButtonState::Down * faceTwips;
    return s;
}

QList<QPoint> focusDots(int widthTwips, int heightTwips)
{
    const int right = widthTwips - InsetXTwips;
    const int bottom = heightTwips - InsetYTwips;
    QList<QPoint> dots;
    // The last dot may fall short of the right column: at 1000 twips wide, right is 910 but the
    // row ends at 900.
    for (int x = InsetXTwips; x <= right; x += DotStepTwips)
        dots.append(QPoint(x, InsetYTwips));
    for (int x = InsetXTwips; x <= right; x += DotStepTwips)
        dots.append(QPoint(x, bottom));
    for (int y = InsetYTwips; y <= bottom; y += DotStepTwips)
        dots.append(QPoint(InsetXTwips, y));
    for (int y = InsetYTwips; y <= bottom; y += DotStepTwips)
        dots.append(QPoint(right, y));
    return dots;
}

int bulletFaceHeight(int stripHeight)
{
    return Conversions::roundHalfEvenToInt(stripHeight / double(BulletFaces));
}

QRect optionFocusBox(const QRect &caption, double twipsPerPixelX, double twipsPerPixelY)
{
    const int dx = toPixels(OptionFocusOutsetTwips, twipsPerPixelX);
    const int dy = toPixels(OptionFocusOutsetTwips, twipsPerPixelY);
    return caption.adjusted(-dx, -dy, dx, dy);
}

QList<QPoint> dottedOutline(QSize size)
{
    // With the whole rectangle as the part within, nothing is clipped.
    return dottedOutline(size, QRect(QPoint(0, 0), size));
}

// Side by side, only over the part within: a caption's box may be pages tall.
QList<QPoint> dottedOutline(QSize size, const QRect &within)
{
    QList<QPoint> dots;
    const int w = size.width();
    const int h = size.height();
    const QRect area = within & QRect(QPoint(0, 0), size);
    if (area.isEmpty())
        return dots;
    // By its place along the outline, clockwise from the top-left corner:
    // every even place is a dot.
    const auto add = [&dots](int place, int x, int y) {
        // The place is counted on the full outline, not on the clipped part, so separate partial
        // repaints set the same pixels. For 4 x 3 the top row has places 0 to 3, the right column
        // 4 and 5, the bottom row 6 to 8 and the left column 9.
        if (place % 2 == 0)
            dots.append(QPoint(x, y));
    };
    if (area.top() == 0) {
        for (int x = area.left(); x <= area.right(); ++x)
            add(x, x, 0);
    }
    if (area.right() == w - 1) {
        // Starts at row 1 because the top row already holds the corner.
        for (int y = std::max(1, area.top()); y <= area.bottom(); ++y)
            add(w - 1 + y, w - 1, y);
    }
    // A rectangle one pixel high is all top row; without this test its pixels would be visited
    // twice. The width test below does the same for a single column.
    if (h > 1 && area.bottom() == h - 1) {
        for (int x = std::min(area.right(), w - 2); x >= area.left(); --x)
            add(2 * w + h - 3 - x, x, h - 1);
    }
    if (w > 1 && area.left() == 0) {
        for (int y = std::min(area.bottom(), h - 2); y >= std::max(1, area.top()); --y)
            add(2 * w + 2 * h - 4 - y, 0, y);
    }
    return dots;
}

QSize fittedSize(QSize picture, QSize bound)
{
    // 64-bit, so that the cross products below do not overflow an int.
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    const qint64 bw = std::max(1, bound.width());
    const qint64 bh = std::max(1, bound.height());
    if (w <= bw && h <= bh)
        return picture;
    // Whichever side runs out of room first sets the scale, in whole numbers.
    if (w * bh >= h * bw)
        return QSize(int(bw), int(std::max<qint64>(1, h * bw / w)));
    // Height is the tighter side here: 200 x 300 within 100 x 100 becomes 66 x 100, the width
    // rounded down from 66.7.
    return QSize(int(std::max<qint64>(1, w * bh / h)), int(bh));
}

QSize fittedStrip(QSize strip, int faces, QSize faceBound)
{
    if (faces <= 0 || strip.isEmpty())
        return strip;
    // All faces stacked at the bound's height; multiplied in 64 bits and then capped, since QSize
    // holds ints.
    const qint64 stripBound = qint64(std::max(1, faceBound.height())) * faces;
    const QSize bound(faceBound.width(), int(std::min<qint64>(stripBound, std::numeric_limits<int>::max())));
    const QSize fitted = fittedSize(strip, bound);
    if (fitted == strip)
        return strip;
    // Drops the rows left over after an even split, but keeps at least one row per face. A 100 x
    // 100 strip of 3 faces bound to 50 x 20 is fitted to 50 x 50, then cut to 50 x 48, 16 rows a
    // face.
    return QSize(fitted.width(), std::max(faces, fitted.height() - fitted.height() % faces));
}

int toPixels(double twips, double twipsPerPixel)
{
    // The scale must not be zero, as it is the divisor.
    return Conversions::roundHalfEvenToInt(twips / twipsPerPixel);
}

QPoint toPixels(QPoint twips, double twipsPerPixelX, double twipsPerPixelY)
{
    return QPoint(toPixels(twips.x(), twipsPerPixelX), toPixels(twips.y(), twipsPerPixelY));
}

int toTwips(double pixels, double twipsPerPixel)
{
    return Conversions::roundHalfEvenToInt(pixels * twipsPerPixel);
}

} // namespace Wisplet::ButtonMetrics
