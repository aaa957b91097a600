// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "core/Conversions.h"

#include <Wisplet/Error.h>

#include <cmath>
#include <limits>

namespace Wisplet::Conversions {

// Rounds halves to even and narrows numbers to 16 or 32 bits, throwing Error::Overflow where the
// checked conversions would not fit. Those taking a double round first, so the rounded value is
// what must be in range.
double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    // An exact half: -2.5 gives down -3, which is odd, so the result is -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

int roundHalfEvenToInt(double value)
{
    return static_cast<int>(roundHalfEven(value));
}

std::int16_t toInt16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw Error(Error::Overflow);
    return static_cast<std::int16_t>(value);
}

std::int16_t toInt16(std::int32_t value)
{
    // Widened to pick the 64-bit overload; without the cast this would call itself.
    return toInt16(static_cast<std::int64_t>(value));
}

std::int16_t toInt16(double value)
{
    // NaN would pass both range comparisons below, so it is stopped here.
    if (!std::isfinite(value))
        throw Error(Error::Overflow);
    const double rounded = roundHalfEven(value);
    // 32767.4 rounds to 32767 and fits; 32767.5 rounds to 32768 and throws.
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        throw Error(Error::Overflow);
    return static_cast<std::int16_t>(rounded);
}

std::int32_t toInt32(double value)
{
    if (!std::isfinite(value))
        throw Error(Error::Overflow);
    const double rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        throw Error(Error::Overflow);
    return static_cast<std::int32_t>(rounded);
}

} // namespace Wisplet::Conversions
