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

} // namespace Wisplet::Placement
