// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The command line of the tool, checked before any display is opened: its
// own file so that the fuzz target can drive it without running the tool.

#include "CommandLine.h"

#include "Answer.h"
#include "Help.h"
#include "UsageError.h"

#include <QCommandLineParser>
#include <cstdio>

namespace WispletTool {

// Turns the raw arguments into either a Parsed, ready to run, or the exit status to end with.
// Checks go from the outside in: the tool-wide switches, the command's name, its options, the
// number of texts, and last the option values. Whatever ends the run early is written by refuse or
// print, which also hand back the status, so parseCommandLine can return their result directly.
// Value checks throw UsageError instead, which is caught and refused the same way.
int refuse(const QString &line)
{
    std::fputs((QStringLiteral("wisplet: ") + line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return UsageStatus;
}

namespace {
int print(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}

// Qt's own parse errors, in the tool's words: "unknown option '--x'", the option as it was written.
QString parseError(const QCommandLineParser &parser, const QString &command, const QStringList &arguments)
{
    // Qt gives these names without their dashes, so the loop below looks up the user's own
    // spelling.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString name = unknown.first();
        QString written = QStringLiteral("--") + name;
        for (const QString &argument : arguments) {
            // Cuts off a value: "-x=3" is compared, and reported, as "-x".
            const QString option = argument.section(QLatin1Char('='), 0, 0);
            if (option == QLatin1Char('-') + name || option == QStringLiteral("--") + name) {
                written = option;
                break;
            }
        }
        return QStringLiteral("%1: unknown option '%2'").arg(command, written);
    }
    QString text = parser.errorText();
    // Qt's sentence loses its full stop and capital because it continues a line that starts with
    // the command's name.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return command + QStringLiteral(": ") + text;
}
} // namespace

std::variant<Parsed, int> parseCommandLine(const QStringList &arguments)
{
    // The first argument is the program's own name, so a command needs at least two.
    if (arguments.size() < 2)
        return refuse(QStringLiteral("no command given (try 'wisplet --help')"));
    const QString first = arguments.at(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return print(generalHelp());
    if (first == QLatin1String("--version"))
        return print(versionText());
    if (first.startsWith(QLatin1Char('-')))
        return refuse(QStringLiteral("the command comes first, before '%1' (try 'wisplet --help')").arg(first));
    const Command *command = findCommand(first);
    if (!command)
        return refuse(QStringLiteral("unknown command '%1' (try 'wisplet --help')").arg(first));

    QCommandLineParser parser;
    // Makes "-abc" mean "--abc" rather than the three short options a, b and c.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(command->options);
    parser.addOptions(commonOptions());
    // The parser skips the first element as the program name. The command is left out, or it would
    // count as a positional text.
    if (!parser.parse(QStringList{arguments.at(0)} + arguments.mid(2)))
        return refuse(parseError(parser, command->name, arguments));
    // Comes before the texts are counted, so help works without the required text; an unknown
    // option beside it is still refused.
    if (parser.isSet(QStringLiteral("help")))
        return print(commandHelp(*command));
    if (parser.isSet(QStringLiteral("version")))
        return print(versionText());
    const QStringList texts = parser.positionalArguments();
    if (texts.size() < command->texts)
        return refuse(QStringLiteral("%1: missing %2").arg(command->name, command->synopsis));
    // Counting from 0, this index is the first text too many: with one allowed, the second is
    // named.
    if (texts.size() > command->texts)
        return refuse(QStringLiteral("%1: unexpected argument '%2'").arg(command->name, texts.at(command->texts)));
    try {
        Parsed parsed;
        parsed.command = command;
        parsed.common = readCommonOptions(parser, command->name);
        parsed.show = command->prepare(parser, texts);
        return parsed;
    } catch (const UsageError &e) {
        return refuse(e.line);
    }
}

} // namespace WispletTool
