// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

// Where the form window puts each of its parts: a pure function of the
// content's shape and of the measured text heights, checked without a window.
namespace Wisplet::FormLayout {

struct Input {
    int W = 200;                         // gBalloonWidth before the buttons may raise it
    bool iconShown = false;
    QSize iconSize;
    bool titleEmpty = true;
    std::function<int(int width)> titleHeight;       // wrapped heights for a width
    std::function<int(int width)> messageHeight;
    int optionCount = 0;
    QSize bullet = QSize(12, 12);        // bullet strip width x face height fh
    std::function<int(int index, int width)> optionCaptionHeight;
    bool textBox = false;
    int textBoxLines = 2;
    int lineHeight = 0;                  // height of the text "E" in the window font
    bool commentShown = false;
    std::function<int(int width)> commentHeight;
    bool sepLine = false;
    int buttonCount = 0;
    int stripWidth = 67;                 // one button face
    double buttonHeight = 22;            // one face: strip height / ButtonFaces, not rounded
    QSize available;                     // the screen room a window may take; invalid: no bound
    int scrollBarWidth = 0;              // what a scroller's bar takes from its content
    bool rightToLeft = false;            // the parts mirrored in the content column
};

struct Result {
    int W = 0;                           // raised to the button row when it is wider
    bool widthRaised = false;
    int buttonRowWidth = 0;
    QRect icon;
    bool titleShown = false;
    bool titleIsApplicationName = false; // an empty title beside an icon
    QRect title;
    QRect message;
    QList<QRect> bullets;
    QList<QRect> captions;
    QRect textBox;                       // empty without a text box
    QRect comment;                       // empty without a comment
    int separatorY = -1;                 // -1: no separator
    QList<QPoint> buttons;
    int y = 0;                           // the layout cursor after the last row
    int H = 0;                           // body height of the outline: y - 27
    QSize window;                        // (W + 55, H + 45)
    int contentBottom = 0;               // the cursor after the comment, before separator and buttons
    // Content beyond the available room: the window is capped to it, and
    // everything from the message to the comment scrolls in scroller. Those
    // parts' rectangles are then in the scrolled content's coordinates, a
    // column scroller.width() - scrollBarWidth wide and scrolledHeight high.
    QRect scroller;                      // empty: nothing scrolls
    int scrolledHeight = 0;
    // A title taller than a third of the room (only in a form that passes
    // 16 bits for its texts) is cut to that third and scrolls on its own.
    bool titleScrolls = false;
    int titleFullHeight = 0;
    // Pictures beyond the room are drawn scaled down to fit it: icon and
    // bullets hold their drawn sizes, the strips all their faces.
    bool pictureFitted = false;
    QSize strip;                         // invalid: the button strip is drawn as it is
    QSize bulletStrip;                   // invalid: the bullet strip is drawn as it is
};

/*! Throws Error(380) when the text box would get a negative height (TBoxLines below zero),
    and Error(6) as soon as the option rows make the window taller than 16 bits, or when
    the whole form would be, unless only a text taller than the room makes it so: such a
    form scrolls, whatever its height (see Result::titleScrolls). With an available room, a W wider than it is narrowed to it,
    and a form taller than it scrolls (see Result::scroller); pictures too big for it
    are scaled down (see Result::pictureFitted). */
Result layout(const Input &in);

} // namespace Wisplet::FormLayout
