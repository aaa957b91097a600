// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace WispletTool {

/*! A refusal of the command line, or of a file or window it names: the run
    ends with this one line on stderr (after "wisplet: ") and exit 255. */
struct UsageError {
    QString line;
};

} // namespace WispletTool
