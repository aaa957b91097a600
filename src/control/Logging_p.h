// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

namespace Wisplet {

// The control's category: calls, properties and persistence.
Q_DECLARE_LOGGING_CATEGORY(lcControl)

} // namespace Wisplet
