// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>

// A right-to-left balloon is its left-to-right layout reflected in its
// content column: what stood at the column's left edge stands at its right.
namespace Wisplet::Mirror {

/*! \a r reflected in the column of \a width pixels from \a left; an empty rectangle stays as it is. */
constexpr QRect inColumn(const QRect &r, int left, int width)
{
    if (r.isNull())
        return r;
    return QRect(2 * left + width - r.x() - r.width(), r.y(), r.width(), r.height());
}

/*! The top-left of an item \a itemWidth wide at \a topLeft, reflected in the column. */
constexpr QPoint inColumn(const QPoint &topLeft, int itemWidth, int left, int width)
{
    return QPoint(2 * left + width - topLeft.x() - itemWidth, topLeft.y());
}

} // namespace Wisplet::Mirror
