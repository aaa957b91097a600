// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "control/Logging_p.h"

namespace Wisplet {

// Warnings and worse by default; QT_LOGGING_RULES turns on the rest.
Q_LOGGING_CATEGORY(lcControl, "wisplet.control", QtWarningMsg)

} // namespace Wisplet
