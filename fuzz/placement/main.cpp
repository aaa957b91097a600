// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// Placement over every 16-bit character, distance and screen, for every
// window a layout can make (W and H from 0 to 32767): no overflow and no
// undefined behaviour (the sanitizers), A and F fit the window's 16-bit
// members, and the chosen tail lies inside the window; the window kept
// on screen lies inside the available area where it fits.

#include "../FuzzInput.h"

#include "framework/Outline.h"
#include "framework/Placement.h"

#include <Wisplet/Enums.h>

#include <QRect>

#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace Wisplet;

namespace {

bool fitsInt16(int value)
{
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

int nonNegative(int16_t value)
{
    return value & 0x7FFF;
}

// Points 10 to 27 make the right tail, 47 to 65 the left one, 36 to 38 the bottom one.
std::pair<int, int> tailPoints(std::int32_t corner)
{
    switch (corner) {
    case wpArrowRight:
        return {10, 27};
    case wpArrowLeft:
        return {47, 65};
    default:
        return {36, 38};
    }
}

void checkTail(Outline::Params p, const QSize &window, const Placement::Result &r)
{
    const bool side = r.corner == wpArrowLeft || r.corner == wpArrowRight;
    if (!side && r.corner != wpArrowDownL && r.corner != wpArrowDownR)
        std::abort();
    // A side placement sets A only, a bottom one F only.
    if (side != r.A.has_value() || side == r.F.has_value())
        std::abort();
    if ((r.A && !fitsInt16(*r.A)) || (r.F && !fitsInt16(*r.F)))
        std::abort();

    p.corner = r.corner;
    p.A = r.A.value_or(0);
    p.F = r.F.value_or(0);
    const QList<QPoint> points = Outline::points(p);
    const auto [first, last] = tailPoints(r.corner);
    const QRect inside(QPoint(0, 0), window);
    for (int i = first; i <= last; ++i) {
        if (!inside.contains(points.at(i)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    Placement::Input in;
    in.CL = input.take<int16_t>();
    in.CT = input.take<int16_t>();
    in.CW = input.take<int16_t>();
    in.DX = input.take<int16_t>();
    in.DY = input.take<int16_t>();
    Outline::Params p;
    p.W = nonNegative(input.take<int16_t>());
    p.H = nonNegative(input.take<int16_t>());
    const QSize window = Outline::minimumWindowSize(p);
    in.FW = window.width();
    in.FH = window.height();
    in.H = p.H;
    const int left = input.take<int16_t>();
    const int top = input.take<int16_t>();
    const QRect available(left, top, nonNegative(input.take<int16_t>()), nonNegative(input.take<int16_t>()));

    // The written placement, and the one a window stands at: that one also
    // inside the available area on each axis the window fits.
    checkTail(p, window, Placement::moveToAgent(in, available));
    const Placement::Result kept = Placement::placeOnScreen(in, available);
    checkTail(p, window, kept);
    if (window.width() <= available.width()
        && (kept.left < available.left() || kept.left + window.width() > available.left() + available.width()))
        std::abort();
    if (window.height() <= available.height()
        && (kept.top < available.top() || kept.top + window.height() > available.top() + available.height()))
        std::abort();
    return 0;
}
