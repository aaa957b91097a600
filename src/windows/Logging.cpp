// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "windows/Logging_p.h"

namespace Wisplet {

// Warnings and worse by default; QT_LOGGING_RULES turns on the rest.
Q_LOGGING_CATEGORY(lcWindows, "wisplet.windows", QtWarningMsg)

} // namespace Wisplet
