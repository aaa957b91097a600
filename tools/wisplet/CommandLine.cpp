// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The command line of the tool, checked before any display is opened: its
// own file so that the fuzz target can drive it without running the tool.

#include "CommandLine.h"

#include "Answer.h"
#include "Help.h"
#include "UsageError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>
#include <cstdio>

namespace WispletTool {

// Returns the status so that a caller can print the refusal and leave with it in one return
// statement.
int refuse(const QString &line)
{
    std::fputs((QStringLiteral("wisplet: ") + line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return UsageStatus;
}

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct CommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLineText)
};

int print(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}

// Qt's own parse errors, in the tool's words: "unknown option '--x'", the option as it was written.
QString parseError(const QCommandLineParser &parser, const QString &command, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    // The parser reports an unknown option without its dashes. The arguments are searched for the
    // form the user typed, compared up to the "=": for "-foo=3" the name is "foo" and the message
    // shows '-foo'. If nothing matches, "--" and the name stand in.
    if (!unknown.isEmpty()) {
        const QString name = unknown.first();
        QString written = QStringLiteral("--") + name;
        for (const QString &argument : arguments) {
            const QString option = argument.section(QLatin1Char('='), 0, 0);
            if (option == QLatin1Char('-') + name || option == QStringLiteral("--") + name) {
                written = option;
                break;
            }
        }
        return CommandLineText::tr("%1: unknown option '%2'").arg(command, written);
    }
    QString text = parser.errorText();
    // Qt's sentence is fitted in behind the command name: "Missing value after '--at'." becomes
    // "form: missing value after '--at'".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return command + QStringLiteral(": ") + text;
}

// The first option given more than once that is not one given once for each.
QString givenTwice(const QCommandLineParser &parser, const Command &command)
{
    QStringList seen;
    // optionNames() holds a name once for each time it was given, so a repeat shows up as a second
    // entry.
    for (const QString &name : parser.optionNames()) {
        if (command.repeatable.contains(name))
            continue;
        if (seen.contains(name))
            return name;
        seen.append(name);
    }
    return QString();
}

// Standard input as the text: UTF-8, one final line end dropped as a shell's $(...) drops it.
QString readText(const QString &command, const StandardInput &input)
{
    // Without an input function the text is empty; only a function that returns nullopt counts as
    // a read failure.
    const std::optional<QByteArray> bytes = input ? input() : std::optional<QByteArray>(QByteArray());
    if (!bytes)
        throw UsageError{CommandLineText::tr("%1: cannot read the text from standard input").arg(command)};
    // All the bytes are decoded in one call. Stateless makes a sequence cut off at the end an
    // error, where a stateful decoder would hold it back for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        throw UsageError{CommandLineText::tr("%1: the text on standard input is not UTF-8").arg(command)};
    // The "\n" has to go before the "\r" is looked for, so that "a\r\n" gives "a". Only one line
    // end goes: "a\n\n" gives "a\n".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}
} // namespace

std::variant<Parsed, int> parseCommandLine(const QStringList &arguments, const StandardInput &input)
{
    if (arguments.size() < 2)
        return refuse(CommandLineText::tr("no command given (try 'wisplet --help')"));
    const QString first = arguments.at(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return print(generalHelp());
    if (first == QLatin1String("--version"))
        return print(versionText());
    if (first == QLatin1String("help")) {
        if (arguments.size() == 2)
            return print(generalHelp());
        const Command *asked = findCommand(arguments.at(2));
        if (!asked)
            return refuse(CommandLineText::tr("help: unknown command '%1' (try 'wisplet --help')").arg(arguments.at(2)));
        if (arguments.size() > 3)
            return refuse(CommandLineText::tr("help: unexpected argument '%1'").arg(arguments.at(3)));
        return print(commandHelp(*asked));
    }
    if (first.startsWith(QLatin1Char('-')))
        return refuse(CommandLineText::tr("the command comes first, before '%1' (try 'wisplet --help')").arg(first));
    const Command *command = findCommand(first);
    if (!command)
        return refuse(CommandLineText::tr("unknown command '%1' (try 'wisplet --help')").arg(first));

    QCommandLineParser parser;
    // Makes "-title" mean "--title" instead of a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(command->options);
    parser.addOptions(commonOptions());
    // The parser skips the first entry as the program name, so that one is kept and the command
    // name is left out. parse() is used because process() would print Qt's own error and end the
    // process.
    if (!parser.parse(QStringList{arguments.at(0)} + arguments.mid(2)))
        return refuse(parseError(parser, command->name, arguments));
    // Help and version come before the checks on repeats and texts, so "msg --help" works without
    // its TEXT.
    if (parser.isSet(QStringLiteral("help")))
        return print(commandHelp(*command));
    if (parser.isSet(QStringLiteral("version")))
        return print(versionText());
    // value() returns only the last value given, so without this check an earlier one would be
    // dropped silently.
    if (const QString twice = givenTwice(parser, *command); !twice.isEmpty())
        return refuse(CommandLineText::tr("%1: --%2 is given twice (give it once)").arg(command->name, twice));
    QStringList texts = parser.positionalArguments();
    // The number of texts is settled before standard input is read, so a wrong call is refused
    // without waiting for input.
    if (texts.size() < command->texts)
        return refuse(CommandLineText::tr("%1: missing %2").arg(command->name, command->synopsis));
    if (texts.size() > command->texts)
        return refuse(CommandLineText::tr("%1: unexpected argument '%2'").arg(command->name, texts.at(command->texts)));
    try {
        for (QString &text : texts) {
            if (text == QLatin1String("-"))
                text = readText(command->name, input);
        }
        // For such a command the list was empty until here; an entry in it tells prepare that the
        // text came from standard input.
        if (!command->textOption.isEmpty() && parser.value(command->textOption) == QLatin1String("-"))
            texts.append(readText(command->name, input));
        Parsed parsed;
        parsed.command = command;
        // The common options are checked before the command's own values, so when both are wrong
        // the common one is reported.
        parsed.common = readCommonOptions(parser, command->name);
        parsed.show = command->prepare(parser, texts);
        return parsed;
    } catch (const UsageError &e) {
        return refuse(e.line);
    }
}

} // namespace WispletTool
