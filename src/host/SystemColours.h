// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <cstdint>

namespace Wisplet {

/*! A colour setting (0x00BBGGRR, or a system colour when the top bit is set,
    resolved through the application palette) as a QColor. */
QColor toQColor(std::uint32_t value);

} // namespace Wisplet
