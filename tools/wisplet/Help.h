// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace WispletTool {

struct Command;

/*! What "wisplet --help" prints: every command with its options, the common options, the answers. */
QString generalHelp();
/*! What "wisplet COMMAND --help" prints. */
QString commandHelp(const Command &command);
/*! What --version prints. */
QString versionText();

} // namespace WispletTool
