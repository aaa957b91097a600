// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/ButtonRow.h"

#include "core/Conversions.h"
#include "windows/ContentMargins.h"

#include <algorithm>

namespace Wisplet::ButtonRow {

using namespace ContentMargins;

int width(int count, int stripWidth)
{
    return count > 0 ? count * (stripWidth + ButtonGap) - ButtonGap : 0;
}

int widestFace(int count, int room)
{
    return count > 0 ? std::max(1, (room + ButtonGap) / count - ButtonGap) : std::max(1, room);
}

QList<QPoint> place(int count, int stripWidth, int W, int y)
{
    // Each step rounds, halves to even, from where the last button began.
    QList<QPoint> row;
    row.reserve(std::max(0, count));
    int x = Conversions::roundHalfEvenToInt(W / 2.0 + TextLeft - width(count, stripWidth) / 2.0);
    for (int i = 0; i < count; ++i) {
        row.append(QPoint(x, y));
        x = Conversions::roundHalfEvenToInt(x + stripWidth + ButtonGap);
    }
    return row;
}

} // namespace Wisplet::ButtonRow
