// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/ScreenFit.h"

#include "core/Conversions.h"
#include "framework/ButtonMetrics.h"
#include "windows/ButtonRow.h"
#include "windows/ContentMargins.h"

#include <algorithm>

namespace Wisplet::ScreenFit {

using ButtonMetrics::ButtonFaces;

int widestColumn(QSize room)
{
    // With the 55 pixels a window adds to its column, a room 300 wide gives 245; one only 40 wide
    // would give -15 and is raised to 1.
    return std::max(1, room.width() - ContentMargins::WindowExtraWidth);
}

int narrowed(int W, QSize room)
{
    // Against the room as it is, not the column's floor of 1: in a room of
    // no width, any W comes down to that 1.
    return W > room.width() - ContentMargins::WindowExtraWidth ? widestColumn(room) : W;
}

int column(int W, QSize room)
{
    // Unlike narrowed(), this also raises a W below 1, so the result can be halved or measured
    // against.
    return std::max(1, std::min(widestColumn(room), W));
}

int third(QSize room)
{
    return std::max(1, room.height() / 3);
}

int givenBack(int height, int excess, int third)
{
    // For a height of 300 and a third of 200, an excess of 50 leaves 250, while an excess of 250
    // stops at 200. A height of 150 is already under the third and stays 150. The excess must not
    // be negative, or the result would pass the height.
    return std::max(height - excess, std::min(height, third));
}

QSize besideText(QSize picture, int column)
{
    // The bound's height is the picture's own, so only the width can force scaling.
    return ButtonMetrics::fittedSize(picture, QSize(std::max(1, column / 2), picture.height()));
}

QSize shortened(QSize picture, int excess, int third)
{
    return ButtonMetrics::fittedSize(picture, QSize(picture.width(), givenBack(picture.height(), excess, third)));
}

QSize ButtonStrip::size() const
{
    return QSize(width, Conversions::roundHalfEvenToInt(faceHeight * ButtonFaces));
}

ButtonStrip ButtonStrip::fittedTo(QSize faceBound) const
{
    // An unchanged size returns the strip itself, which keeps the unrounded faceHeight; dividing
    // the rounded height again could alter it, and layouts compare strips to see whether one was
    // scaled.
    const QSize fitted = ButtonMetrics::fittedStrip(size(), ButtonFaces, faceBound);
    if (fitted == size())
        return *this;
    return {fitted.width(), fitted.height() / double(ButtonFaces)};
}

ButtonStrip ButtonStrip::fittedToRow(int count, int widest) const
{
    if (ButtonRow::width(count, width) <= widest)
        return *this;
    return fittedTo(QSize(ButtonRow::widestFace(count, widest), size().height()));
}

ButtonStrip ButtonStrip::shortened(int excess, int third) const
{
    return fittedTo(QSize(width, givenBack(int(faceHeight), excess, third)));
}

} // namespace Wisplet::ScreenFit
