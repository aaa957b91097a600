// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/ColourSetting.h"

#include "host/SystemColours.h"

namespace Wisplet {

// Converts colours between QColor and the 0x00BBGGRR setting value.
QColor settingColour(std::uint32_t setting)
{
    return toQColor(setting);
}

std::uint32_t colourSetting(const QColor &colour)
{
    if (!colour.isValid())
        return 0;
    const QColor rgb = colour.toRgb();
    // Red 255, green 128 and blue 0 give 0x000080FF; the alpha is dropped.
    return std::uint32_t(rgb.red()) | std::uint32_t(rgb.green()) << 8 | std::uint32_t(rgb.blue()) << 16;
}

} // namespace Wisplet
