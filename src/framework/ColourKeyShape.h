// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QRegion>

class QImage;

// The shape of a colour-keyed picture: a pure function of its pixels, so the
// suggest bulb's window shape is checked without a window.
namespace Wisplet::ColourKeyShape {

/*! The pixels of \a image whose red, green and blue differ from those of
    \a key (alpha is not looked at), in the image's pixel coordinates.

    Built in one pass over the rows: one rectangle per run of such pixels in a
    row, and a row whose runs repeat the row above extends that row's
    rectangles down instead. Exact at any size; empty for a null image or one
    entirely in the key colour. */
QRegion region(const QImage &image, const QColor &key);

} // namespace Wisplet::ColourKeyShape
