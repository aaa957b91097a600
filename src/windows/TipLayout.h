// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

// Where the tip window puts each of its parts: a pure function of the
// request and of the measured heights, so it is checked without a window.
namespace Wisplet::TipLayout {

// Keep in step with tst_TipLayout: this gap is in its expected numbers, as
// the margins of ContentMargins are.
constexpr int CheckBoxGap = 5;        // between the check box and its caption

struct Input {
    std::int16_t piTipWidth = 200;      // before the button row may raise it
    std::int32_t piButtons = -1;        // TipButtonStyle
    bool checkBox = false;              // a check box caption was given
    int stripWidth = 67;                // one face of the button strip
    int buttonHeight = 22;              // pctBoton_0 as SizeButtons made it
    int checkBoxWidth = 13;
    std::function<int(int width)> messageHeight;   // wrapped tip text height for a width
    std::function<int(int width)> captionHeight;   // wrapped check box caption height for a width
    QSize available;                    // the screen room a window may take; invalid: no bound
    bool rightToLeft = false;           // the parts mirrored in the content column
};

struct Result {
    std::int16_t piTipWidth = 0;        // raised to the strip width when narrower
    QRect message;
    int separatorY = -1;                // -1: no separator; it runs from ContentMargins::TextLeft, piTipWidth long
    std::optional<QPoint> checkBox;     // the box's top-left; empty: no check box
    QRect caption;                      // its caption, right of the box
    std::optional<QPoint> button;       // the OK button's top-left; empty: no button
    int y = 0;                          // the layout cursor after the last row
    int H = 0;                          // body height of the outline: y - 27
    QSize window;                       // (piTipWidth + 55, H + 45)
    // A text beyond the available room: the window is capped to it, and the
    // text, shown at message's size, scrolls over its full wrapped height.
    bool messageScrolls = false;
    int messageFullHeight = 0;
    // A button strip too big for the room is drawn scaled down to this size
    // (all its faces), one face buttonHeight = strip height / ButtonFaces high.
    QSize strip;                        // invalid: the strip is drawn as it is
};

/*! The layout of a tip. Throws Error 6 (Overflow) where a 16-bit position
    or size would not hold the value: a window wider than 32767 pixels
    (a piTipWidth above 32712), a layout cursor beyond 32767, or a window
    taller than 32767 (a cursor beyond 32749). With an available room, a
    window taller than it shows only as much of the text as fits, and a
    piTipWidth wider than it is narrowed to it; the 16 bits then count for
    what is shown, except the width as asked for. A button strip wider than the
    room, or too tall for it with no text, is scaled down (see Result::strip). */
Result layout(const Input &in);

} // namespace Wisplet::TipLayout
