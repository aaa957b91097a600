// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Answer.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QCommandLineParser;

namespace WispletTool {

class Session;

/*! One command of the tool: its name, its own options and how it shows its
    balloon. A new balloon kind is one more file defining its Command, plus
    its line in Commands.cpp. */
struct Command {
    /*! Shows the balloon and waits for it; nullopt when it ended without an
        answer (the session then knows why: time-out, signal, close, failure). */
    using Run = std::function<std::optional<Answer>(Session &)>;

    QString name;                         // also the answer's "kind"
    QString synopsis;                     // what follows the name in the usage line, "TEXT"
    QString summary;                      // one line for --help
    QList<QCommandLineOption> options;    // its own, before the common ones
    int texts = 0;                        // how many TEXT arguments it takes (0 or 1)
    QString textOption;                   // without a TEXT: the option whose "-" reads standard input
    QStringList repeatable;               // options given once for each, in order
    /*! Checks the command's own values before any display is opened (throws
        UsageError) and returns what shows the balloon. \a texts are the TEXT
        arguments, "-" already read from standard input; for a command with a
        textOption given as "-", what standard input held. */
    std::function<Run(const QCommandLineParser &parser, const QStringList &texts)> prepare;
};

Command msgCommand();
Command inputCommand();
Command formCommand();
Command tipCommand();
Command suggestCommand();

/*! Every command the tool has, in the order --help lists them. */
const QList<Command> &commands();
/*! The command named \a name, or nullptr. */
const Command *findCommand(const QString &name);

} // namespace WispletTool
