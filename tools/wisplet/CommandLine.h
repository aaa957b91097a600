// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Command.h"
#include "CommonOptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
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

/*! All of standard input, or nullopt when it cannot be read. */
using StandardInput = std::function<std::optional<QByteArray>()>;

/*! The whole command line (\a arguments as main() has them, the program first),
    checked without opening a display; an exit status instead when it is done
    already: help or version printed (0), or a refusal printed (UsageStatus).
    A text given as "-" is read through \a input (none: an empty input). */
std::variant<Parsed, int> parseCommandLine(const QStringList &arguments, const StandardInput &input = {});

} // namespace WispletTool
