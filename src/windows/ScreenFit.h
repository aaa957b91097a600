// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>

// How a balloon too big for the screen's room is made to fit it, the rules
// the message, form and tip layouts share: the content column is narrowed
// to the room, pictures wider than it are scaled down, and a window still
// too tall takes what it is over from its tall pictures, each keeping a
// third of the room; the text then shows in part, or scrolls.
namespace Wisplet::ScreenFit {

/*! The widest content column a window may have in \a room: its width less
    the tails' room, at least 1. */
int widestColumn(QSize room);

/*! \a W as it is when the room holds it, else the widest column. */
int narrowed(int W, QSize room);

/*! The column a picture beside a text shares: \a W narrowed to the room. */
int column(int W, QSize room);

/*! A third of the room's height, at least 1. A picture no taller keeps its
    height; a taller one gives back no more than brings it down to this. */
int third(QSize room);

/*! The height a picture \a height high keeps when the window is \a excess
    too tall: less by the excess, but never below \a third, nor above its own. */
int givenBack(int height, int excess, int third);

/*! \a picture no wider than half the \a column: a picture beside its text
    leaves the text the other half. */
QSize besideText(QSize picture, int column);

/*! \a picture keeping givenBack() of its height, at its aspect ratio. */
QSize shortened(QSize picture, int excess, int third);

/*! A button strip as the layouts measure it: one face width x faceHeight
    (not rounded), ButtonMetrics::ButtonFaces faces high in all. */
struct ButtonStrip {
    int width = 0;
    double faceHeight = 0;

    /*! The whole strip, its height rounded half to even. */
    QSize size() const;
    /*! Scaled down so one face fits \a faceBound; *this when it fits already. */
    ButtonStrip fittedTo(QSize faceBound) const;
    /*! Scaled down so that a row of \a count buttons fits \a widest. */
    ButtonStrip fittedToRow(int count, int widest) const;
    /*! Scaled down to givenBack() of its whole face height. */
    ButtonStrip shortened(int excess, int third) const;

    friend bool operator==(const ButtonStrip &, const ButtonStrip &) = default;
};

} // namespace Wisplet::ScreenFit
