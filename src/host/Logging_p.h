// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

namespace Wisplet {

// The window-system layer, character sources, message box and property bag.
Q_DECLARE_LOGGING_CATEGORY(lcHost)
// The URL fetch has its own, outside wisplet.host, so that downloads can be
// watched alone: QT_LOGGING_RULES="wisplet.fetch.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcFetch)

} // namespace Wisplet
