// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <QColor>
#include <cstdint>

namespace Wisplet {

/*! \brief The least contrast between text and what it stands on that keeps it
    readable for most users with low vision: 4.5 to 1 (WCAG level AA, normal text). */
inline constexpr double MinimumTextContrast = 4.5;

/*! \brief The contrast ratio of two colours as WCAG defines it, from 1 (the
    same luminance) to 21 (black on white); the order does not matter. */
WISPLET_EXPORT double contrastRatio(const QColor &a, const QColor &b);

/*! \brief The same for two colour settings (0x00BBGGRR, or a system colour
    when the top bit is set, resolved through the application palette as the
    balloons draw it). A host can check the pair it sets: the balloons draw
    the colours they are given and change none of them. */
WISPLET_EXPORT double settingsContrast(std::uint32_t a, std::uint32_t b);

} // namespace Wisplet
