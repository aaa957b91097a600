// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/SuggestPlacement.h"

#include "core/Conversions.h"
#include "framework/ButtonMetrics.h"

#include <algorithm>

namespace Wisplet::SuggestPlacement {

QPoint place(const Input &in, int SW)
{
    // With DY 10 and FH 50, a CT of 100 gives a top of 40; a CT of 60 leaves no pixel to spare, so
    // the bulb goes beside at 60.
    int top = in.DY + in.FH < in.CT ? in.CT - in.FH - in.DY : in.CT;
    if (in.CT < 0)
        top = 0;
    // For a bulb of positive height, CT exceeds top just when it stands above; a negative CT has
    // its top at 0 and so also goes beside.
    int left;
    if (in.CT > top)
        left = Conversions::roundHalfEvenToInt(in.CL + in.CW / 2.0 - in.FW / 2.0);
    else if (in.CL + in.CW + in.DX + in.FW > SW)
        left = in.CL - in.FW - in.DX;
    else
        left = in.CL + in.CW + in.DX;
    return QPoint(left, top);
}

QSize bulbSize(QSize picture, QSize available)
{
    return available.isValid() ? ButtonMetrics::fittedSize(picture, available) : picture;
}

QPoint place(const Input &in, const QRect &available)
{
    // The other place() measures from 0 to SW, so the character is shifted into the available area
    // and the result shifted back.
    Input local = in;
    local.CL -= available.left();
    local.CT -= available.top();
    const QPoint at = place(local, available.width()) + available.topLeft();
    if (!in.keepOnScreen)
        return at;
    // The upper bound is never below from, as std::clamp requires; a bulb larger than the room
    // starts at its left or top edge.
    const auto inside = [](int v, int from, int length, int size) {
        return std::clamp(v, from, std::max(from, from + length - size));
    };
    return QPoint(inside(at.x(), available.left(), available.width(), in.FW),
                  inside(at.y(), available.top(), available.height(), in.FH));
}

} // namespace Wisplet::SuggestPlacement
