// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Command.h"
#include "CommonOptions.h"

#include <QString>
#include <QStringList>
#include <variant>

namespace WispletTool {

/*! A command line that asks for a balloon: the command, its common options
    and what shows it. */
struct Parsed {
    const Command *command = nullptr;
    CommonOptions common;
    Command::Run show;
};

/*! Prints "wisplet: " and \a line to stderr; returns UsageStatus. */
int refuse(const QString &line);

/*! The whole command line (\a arguments as main() has them, the program first),
    checked without opening a display; an exit status instead when it is done
    already: help or version printed (0), or a refusal printed (UsageStatus). */
std::variant<Parsed, int> parseCommandLine(const QStringList &arguments);

} // namespace WispletTool
