// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Command.h"

namespace WispletTool {

// Keeps the subcommands in one static list, built on first use and never changed, so the pointers
// findCommand returns stay valid; null means no such name.
const QList<Command> &commands()
{
    static const QList<Command> all{msgCommand(), inputCommand(), formCommand(), tipCommand(), suggestCommand()};
    return all;
}

const Command *findCommand(const QString &name)
{
    for (const Command &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace WispletTool
