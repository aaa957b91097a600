// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <QColor>
#include <cstdint>

/*! \file ColourSetting.h
    \brief Colour settings (ForeColor, BackColor, ...) and QColor, both ways. */
namespace Wisplet {

/*! \brief Whether a colour setting names a system colour (top bit set; its number in the low byte). */
constexpr bool isSystemColour(std::uint32_t setting)
{
    return (setting & 0x80000000u) != 0;
}

/*! \brief The colour a colour setting is drawn in: 0x00BBGGRR as it stands, a
    system colour as the application palette has it now. */
WISPLET_EXPORT QColor settingColour(std::uint32_t setting);

/*! \brief The colour setting of \a colour: its red, green and blue as 0x00BBGGRR.
    Alpha is dropped, balloons are opaque; an invalid colour gives black. */
WISPLET_EXPORT std::uint32_t colourSetting(const QColor &colour);

} // namespace Wisplet
