// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The published types' number conversions: no widget, no screen.
namespace Wisplet::Conversions {

/*! Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). */
double roundHalfEven(double value);
/*! roundHalfEven() as an int, for pixels and twips; \a value must round into the int range. */
int roundHalfEvenToInt(double value);

/*! 16-bit conversion as the published types do it; throws Error(6) outside -32768..32767. */
std::int16_t toInt16(std::int32_t value);
std::int16_t toInt16(std::int64_t value);
/*! Rounds half to even first; NaN and infinities overflow too. */
std::int16_t toInt16(double value);
/*! Throws Error(6) outside the 32-bit range. */
std::int32_t toInt32(double value);

} // namespace Wisplet::Conversions
