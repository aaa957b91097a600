// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the suggest bulb stands: above the character when it fits there,
// beside it otherwise. Simpler than a balloon's placement: no tail, no corner.
namespace Wisplet::SuggestPlacement {

struct Input {
    int CL = 0, CT = 0, CW = 0;   // character left, top, width
    int DX = 0, DY = 0;           // balloon distances
    int FW = 0, FH = 0;           // the bulb window's size
    bool keepOnScreen = false;    // a bulb capped to the screen's room is kept inside it
};

/*! The bulb window's top-left, the character given relative to the screen's
    top-left corner on a screen \a SW pixels wide. Centred above the
    character (halves to even) with its bottom DY above the character's top
    when DY + FH < CT; otherwise level with the character's top (0 above the
    screen), right of it, or left when the right would cross the screen's edge. */
QPoint place(const Input &in, int SW);

/*! The size the bulb's \a picture is drawn at: as it is when it fits the
    screen's \a available room (invalid: no bound), else scaled down to it
    keeping its aspect ratio. */
QSize bulbSize(QSize picture, QSize available);

/*! The same on a screen whose available area is \a available, with CL, CT
    and the result in global coordinates; with keepOnScreen the bulb is then
    moved the least that puts it inside \a available. */
QPoint place(const Input &in, const QRect &available);

} // namespace Wisplet::SuggestPlacement
