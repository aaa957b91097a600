// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

namespace Wisplet {

// The framework's category: outline, placement, buttons, window lifecycle.
Q_DECLARE_LOGGING_CATEGORY(lcFramework)

} // namespace Wisplet
