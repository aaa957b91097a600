// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/Placement.h"

#include "core/Conversions.h"

#include <Wisplet/Enums.h>

#include <algorithm>
#include <utility>

namespace Wisplet::Placement {

namespace {

// A narrow window or a short body would put the tail's written position
// partly outside the window, where its shape cuts it off. These bounds keep
// the tail on the body's straight edge; ordinary windows never reach them.
constexpr int BottomEdgeStart = 23;          // x of the bottom edge's first straight column
constexpr int BottomEdgeEndFromRight = 24;   // FW minus the x of its last one, W + 31
constexpr int TailWidth = 10;
constexpr int LowestSideTailA = -2;          // the tail's upper join, A + 7, on the side's first straight row
constexpr int HighestSideTailAFromH = 5;     // its lower join, A + 18, on the side's last straight row, H + 23

bool isSide(std::int32_t corner)
{
    return corner == wpArrowLeft || corner == wpArrowRight;
}

// The x range a bottom tip may take on the bottom edge's straight part.
std::pair<int, int> bottomTipRange(std::int32_t corner, int FW)
{
    if (corner == wpArrowDownR)
        return {BottomEdgeStart + TailWidth, FW - BottomEdgeEndFromRight};
    return {BottomEdgeStart, FW - BottomEdgeEndFromRight - TailWidth};
}

std::pair<int, int> sideTailRange(int H)
{
    return {LowestSideTailA, std::max(LowestSideTailA, H + HighestSideTailAFromH)};
}

// The least move that puts [v, v + size) inside [0, length); none when it is larger.
int shiftInside(int v, int size, int length)
{
    if (size > length)
        return 0;
    return std::clamp(v, 0, length - size) - v;
}

// Odd widths put a half into cx = CL + CW / 2 and FW / 2. The comparisons use
// the exact halves; left and F are rounded half to even only at the end, so
// x.5 goes to the even neighbour (436.5 -> 436, 437.5 -> 438).
Result bottomPlacement(const Input &in)
{
    using Conversions::roundHalfEvenToInt;
    const double cx = in.CL + in.CW / 2.0;
    const double m = in.FW / 2.0 - 18;
    Result r;
    r.corner = wpArrowDownL;
    r.top = in.CT - in.FH - in.DY;   // the tail's tip sits on the row just above CT - DY
    if (cx < m) {
        // Body's left edge on the screen's left edge, tip over the character.
        r.left = -18;
        r.F = std::min(roundHalfEvenToInt(std::max(cx + 18, 60.0)), in.FW - BottomEdgeEndFromRight - TailWidth);
    } else if (in.SW - cx < m) {
        // Body's right edge on the screen's last column.
        const int left = in.SW - in.FW + 18;
        r.left = left;
        r.F = std::max(roundHalfEvenToInt(std::min(cx - left, double(in.FW - 78))), BottomEdgeStart + TailWidth);
        r.corner = wpArrowDownR;
    } else {
        // Centred on the character; the ten-pixel tail centred on the window.
        r.left = roundHalfEvenToInt(cx - in.FW / 2.0);
        r.F = roundHalfEvenToInt(in.FW / 2.0 - 5);
    }
    return r;
}

Result sidePlacement(const Input &in)
{
    Result r;
    if (in.CT + in.FH + in.DY > in.SH) {
        r.top = in.SH - in.FH;
        r.A = std::max(in.H - 17, LowestSideTailA);   // tail near the body's bottom
    } else {
        r.top = in.CT - in.DY;
        r.A = 17;          // tail near the body's top
    }
    if (in.CT - in.DY < 0)
        r.top = 0;
    if (in.CL + in.CW + in.FW - 19 > in.SW) {
        r.left = in.CL - in.FW - in.DX;
        r.corner = wpArrowRight;
    } else {
        r.left = in.CL + in.CW + in.DX;
        r.corner = wpArrowLeft;
    }
    return r;
}

} // namespace

Result moveToAgent(const Input &in)
{
    return in.CT >= in.DY + in.FH ? bottomPlacement(in) : sidePlacement(in);
}

namespace {
// The input counted from the available area's origin, the area as the screen.
Input withinArea(const Input &in, const QRect &available)
{
    Input local = in;
    local.CL -= available.left();
    local.CT -= available.top();
    local.SW = available.width();
    local.SH = available.height();
    return local;
}
} // namespace

Result moveToAgent(const Input &in, const QRect &available)
{
    Result r = moveToAgent(withinArea(in, available));
    r.left += available.left();
    r.top += available.top();
    return r;
}

Result placeOnScreen(const Input &in, const QRect &available)
{
    const Input local = withinArea(in, available);
    Result r = moveToAgent(local);
    const int SW = local.SW;
    if (isSide(r.corner) && in.FW <= SW) {
        // Left of the character, when the window fits whole there: the tail's
        // tip then touches the character as on the right. (The written rule
        // only goes right with room to spare, so the left needs no mirror.)
        const int leftOfCharacter = local.CL - in.FW - in.DX;
        if (r.corner == wpArrowLeft && r.left + in.FW > SW && leftOfCharacter >= 0) {
            r.left = leftOfCharacter;
            r.corner = wpArrowRight;
        }
    }
    const int dx = shiftInside(r.left, in.FW, SW);
    const int dy = shiftInside(r.top, in.FH, local.SH);
    r.left += dx;
    r.top += dy;
    // The tip keeps its place on the screen: the base moves the other way.
    if (r.F) {
        const auto [low, high] = bottomTipRange(r.corner, in.FW);
        r.F = std::clamp(*r.F - dx, low, std::max(low, high));
    }
    if (r.A) {
        const auto [low, high] = sideTailRange(in.H);
        r.A = std::clamp(*r.A - dy, low, high);
    }
    r.left += available.left();
    r.top += available.top();
    return r;
}

std::optional<Result> aimFrom(const Input &in, const Result &placed, const QPoint &actual)
{
    const int dx = actual.x() - placed.left;
    const int dy = actual.y() - placed.top;
    Result r = placed;
    r.left = actual.x();
    r.top = actual.y();
    if (isSide(r.corner)) {
        const auto [low, high] = sideTailRange(in.H);
        if (dx != 0 || !r.A || *r.A - dy < low || *r.A - dy > high)
            return std::nullopt;
        r.A = *r.A - dy;
    } else {
        const auto [low, high] = bottomTipRange(r.corner, in.FW);
        if (dy != 0 || !r.F || *r.F - dx < low || *r.F - dx > high)
            return std::nullopt;
        r.F = *r.F - dx;
    }
    return r;
}

} // namespace Wisplet::Placement
