// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <cstdint>

class QColor;
class QPainter;

// The speech-balloon shape every balloon window shares: a rounded body
// from x = 18 to W + 36 and y = 0 to H + 28, with one tail chosen by corner.
namespace Wisplet::Outline {

// The room the body's rounding and the tails take beyond the content, W x H:
// every balloon window is this much larger than what it lays out.
constexpr int WindowExtraWidth = 55;
constexpr int WindowExtraHeight = 45;

struct Params {
    int W = 0;                 // content width
    int H = 0;                 // body height
    std::int32_t corner = 0;   // BIndiceConstants
    int A = 0;                 // side tail: its upper edge lies at A + 8
    int F = 0;                 // bottom tail: x of its tip

    friend bool operator==(const Params &, const Params &) = default;
};

/*! The 74 outline points, clockwise from the top-left corner. A tail the
    corner does not select lies flat on its edge. */
QList<QPoint> points(const Params &p);

/*! The window region: the odd-even fill of points 0..70 together with the
    pixels of its boundary, so the border drawn by drawBorder() is visible
    wherever the region's edge runs. The last few shapes are kept (by their
    Params, which fix them entirely), so a balloon shown again, or one that
    flips between two placements, builds its region once. */
QRegion region(const Params &p);

/*! The border's device pixels at \a ratio: the logical border of the 74
    lines mapped by WindowSystem::toDevicePixels(), except along the
    region's edge, where it is borderWidth(\a ratio) device pixels thick on
    every side, whatever the logical pixel there covers (at 1.75 one logical
    column is one device pixel wide and the next two). At whole ratios it is
    exactly the logical border scaled. */
QRegion deviceBorder(const Params &p, qreal ratio);

/*! The border's thickness in device pixels at \a ratio: one logical pixel, rounded. */
int borderWidth(qreal ratio);

/*! Draws deviceBorder() at the painter's device pixel ratio in \a colour:
    the 74 one-pixel lines (0,0)->p0 and p[i-1]->p[i], end pixels included.
    Only the part inside region() is meant to be seen. */
void drawBorder(QPainter &painter, const Params &p, const QColor &colour);

/*! (W + WindowExtraWidth, H + WindowExtraHeight): the window must be at least this large for the tails. */
QSize minimumWindowSize(const Params &p);

} // namespace Wisplet::Outline
