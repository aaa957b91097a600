// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <cstdint>
#include <optional>

// Where a balloon stands beside its character and where its tail goes.
namespace Wisplet::Placement {

struct Input {
    int CL = 0, CT = 0, CW = 0;   // character left, top, width
    int DX = 0, DY = 0;           // balloon distances
    int FW = 0, FH = 0;           // window's outer size
    int H = 0;                    // body height
    int SW = 0, SH = 0;           // screen size
};

struct Result {
    std::int32_t corner = 0;      // BIndiceConstants
    int left = 0;                 // window position, same frame as CL, CT
    int top = 0;
    std::optional<int> A;         // set by side placements only; otherwise keep the old A
    std::optional<int> F;         // set by bottom placements only; otherwise keep the old F
};

/*! Chooses the corner, the tail and the window position, the character given
    relative to the screen's top-left corner. */
Result moveToAgent(const Input &in);

/*! The same on a screen whose available area is \a available, with CL, CT
    and the result in global coordinates. SW and SH of \a in are not read:
    they are the size of \a available. */
Result moveToAgent(const Input &in, const QRect &available);

/*! Where a window stands: moveToAgent(\a in, \a available), kept inside
    \a available, so that no window manager has a reason to move it. The
    tail's tip stays where that placement put it: a bottom tail's base moves
    along the bottom edge by as much as the window moved; a balloon right of
    the character that would cross the screen's edge stands left of it when
    the window fits there, else it is moved inside as well (its tail then
    reaches into the character). A window larger than \a available is
    left where the placement put it on that axis. */
Result placeOnScreen(const Input &in, const QRect &available);

/*! The tail of a window placed as \a placed (global) that stands at
    \a actual instead, because the window manager moved it: the same tip
    position, its base moved along the body by the difference. Empty when the
    tail cannot reach that tip from \a actual (a bottom tail moved up or
    down, a side tail moved sideways, or past the body's straight edge). */
std::optional<Result> aimFrom(const Input &in, const Result &placed, const QPoint &actual);

} // namespace Wisplet::Placement
