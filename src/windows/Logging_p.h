// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

namespace Wisplet {

// The balloon windows' category.
Q_DECLARE_LOGGING_CATEGORY(lcWindows)

} // namespace Wisplet
