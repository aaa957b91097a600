// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

// Where the message window puts each of its parts: a pure function of the
// request and of the measured heights, so it is checked without a window.
namespace Wisplet::MessageLayout {

/*! The results of the buttons of a style, left to right (caption entry = result).
    A style outside the grid gets one OK button whose result is 0. */
QList<std::int16_t> buttonResults(std::int16_t piButtons);

/*! The icon of a style: 11..14 built-in, 80 the custom picture, 0 none. */
int iconOf(std::int16_t piButtons);

struct Input {
    int W = 200;                        // gBalloonWidth before the buttons may raise it
    std::int16_t piButtons = 0;
    bool input = false;                 // the text box is shown
    bool titleEmpty = true;
    bool iconShown = false;
    QSize iconSize;
    int stripWidth = 67;                // one button face
    double buttonHeight = 22;           // one face: strip height / ButtonFaces, not rounded
    int textBoxHeight = 0;
    std::function<int(int width)> titleHeight;     // wrapped title height for a width
    std::function<int(int width)> messageHeight;   // wrapped prompt height for a width
    QSize available;                    // the screen room a window may take; invalid: no bound
    bool rightToLeft = false;           // the parts mirrored in the content column
};

struct Result {
    int W = 0;                          // raised to the button row when it is wider
    bool widthRaised = false;
    bool titleShown = false;            // false: lblTitulo stays hidden
    bool titleIsApplicationName = false;
    QRect icon;
    QRect title;
    QRect message;
    QRect textBox;
    int separatorY = -1;                // -1: no separator
    QList<QPoint> buttons;
    int y = 0;                          // the layout cursor after the last row
    int H = 0;                          // body height of the outline: y - 27
    QSize window;                       // (W + 55, H + 45)
    // Content beyond the available room: the window is capped to it, and the
    // prompt, shown at message's size, scrolls over its full wrapped height.
    bool messageScrolls = false;
    int messageFullHeight = 0;
    // Pictures beyond the room are drawn scaled down to fit it: icon then
    // holds the icon's drawn size, strip the button strip's (all its faces).
    bool pictureFitted = false;
    QSize strip;                        // invalid: the strip is drawn as it is
};

Result layout(const Input &in);

} // namespace Wisplet::MessageLayout
