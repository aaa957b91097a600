// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "core/Enums.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Wisplet::ButtonMetrics {

/*! Faces of a picture strip, top to bottom in ButtonState order: a button's
    strip stops at Down, an option bullet's goes on to Disabled. */
constexpr int ButtonFaces = ButtonState::Down + 1;
constexpr int BulletFaces = ButtonState::Disabled + 1;

/*! Pixels between an option's bullet and its caption; the option's area
    (bullet, gap, caption) is counted as inside. */
constexpr int BulletCaptionGap = 7;

/*! How far a pressed caption moves right and down, in twips. */
constexpr int PressedShiftXTwips = 10;
constexpr int PressedShiftYTwips = 20;

struct Sizes {
    int boxWidth;           //!< pixels: the strip's width
    double boxHeight;       //!< pixels: one face, not rounded
    int captionTop;         //!< pixels, halves to even
    int restingTopTwips;    //!< the caption's top on the Flat and Up faces
    int upOffsetTwips;      //!< strip moved up by this to show the Up face
    int downOffsetTwips;    //!< twice the Up offset: the Down face
};

/*! Sizes one button of a strip of \a faces faces (ButtonFaces or
    BulletFaces) whose caption is \a captionHeight pixels high. */
Sizes sizeButtons(QSize strip, int faces, int captionHeight, double twipsPerPixelY);

/*! The dots of the focus frame of a button \a widthTwips × \a heightTwips,
    in twips and in drawing order: top row, bottom row, left column, right
    column; inset 90 twips left and right, 60 top and bottom, every 30 twips. */
QList<QPoint> focusDots(int widthTwips, int heightTwips);

/*! Height of one face of an option bullet strip: a quarter of it, halves to even. */
int bulletFaceHeight(int stripHeight);

/*! The dotted box around a focused option's caption, in pixels: 30 twips
    outside \a caption on every side (2 pixels at 15 twips per pixel). */
QRect optionFocusBox(const QRect &caption, double twipsPerPixelX, double twipsPerPixelY);

/*! Every other pixel of the one-pixel outline of a \a size rectangle,
    clockwise from the top-left corner: a dotted pen's box. */
QList<QPoint> dottedOutline(QSize size);
/*! The dots of dottedOutline(\a size) within \a within, in the same order. */
QList<QPoint> dottedOutline(QSize size, const QRect &within);

/*! The size \a picture is drawn at within \a bound: as it is when it fits,
    else scaled down keeping its aspect ratio (rounded down, never below 1 x 1). */
QSize fittedSize(QSize picture, QSize bound);

/*! The size a strip of \a faces faces is drawn at so that one face fits
    \a faceBound: as it is when it fits, else scaled down as fittedSize()
    does, its height a whole number of faces so every face is cut alike. */
QSize fittedStrip(QSize strip, int faces, QSize faceBound);

/*! Twips to pixels for drawing: the nearest pixel, halves to even. At 15
    twips per pixel a pressed caption's 10 × 20 twips shift is 1 × 1 pixel. */
int toPixels(double twips, double twipsPerPixel);
QPoint toPixels(QPoint twips, double twipsPerPixelX, double twipsPerPixelY);

/*! Pixels to whole twips, halves to even. */
int toTwips(double pixels, double twipsPerPixel);

} // namespace Wisplet::ButtonMetrics
