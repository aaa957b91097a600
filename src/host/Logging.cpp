// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/Logging_p.h"

namespace Wisplet {

// Warnings and worse by default; QT_LOGGING_RULES turns on the rest.
Q_LOGGING_CATEGORY(lcHost, "wisplet.host", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFetch, "wisplet.fetch", QtWarningMsg)

} // namespace Wisplet
