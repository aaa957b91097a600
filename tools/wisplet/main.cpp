// wisplet: the library's balloons from a shell script. The command line is
// checked before any display is opened, so a wrong call fails the same way
// everywhere; then the balloon is shown, and the answer printed and returned
// as the exit status (see Answer.h and docs/wisplet.1).

#include "Answer.h"
#include "Command.h"
#include "CommonOptions.h"
#include "Display.h"
#include "Help.h"
#include "Session.h"
#include "UsageError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <memory>
#include <variant>
#include <csignal>
#include <cstdio>

using namespace WispletTool;

namespace {
int refuse(const QString &line)
{
    std::fputs((QStringLiteral("wisplet: ") + line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return UsageStatus;
}

int print(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    return 0;
}

// Qt's own parse errors, in the tool's words: "unknown option '--x'", the option as it was written.
QString parseError(const QCommandLineParser &parser, const QString &command, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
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
        return QStringLiteral("%1: unknown option '%2'").arg(command, written);
    }
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return command + QStringLiteral(": ") + text;
}

struct Parsed {
    const Command *command = nullptr;
    CommonOptions common;
    Command::Run show;
};

// The whole command line, checked; an exit status instead when it is done already (--help, a refusal).
std::variant<Parsed, int> parse(const QStringList &arguments)
{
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
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(command->options);
    parser.addOptions(commonOptions());
    if (!parser.parse(QStringList{arguments.at(0)} + arguments.mid(2)))
        return refuse(parseError(parser, command->name, arguments));
    if (parser.isSet(QStringLiteral("help")))
        return print(commandHelp(*command));
    if (parser.isSet(QStringLiteral("version")))
        return print(versionText());
    const QStringList texts = parser.positionalArguments();
    if (texts.size() < command->texts)
        return refuse(QStringLiteral("%1: missing %2").arg(command->name, command->synopsis));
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
} // namespace

int main(int argc, char **argv)
{
    // Windows' class and the accessibility bus name say so.
    QCoreApplication::setApplicationName(QStringLiteral("wisplet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(WISPLET_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::variant<Parsed, int> parsed = parse(arguments);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const Parsed &request = std::get<Parsed>(parsed);

    const std::unique_ptr<QApplication> app = Display::openApplication(argv[0]);
    // Failures reach stderr through the failure handler, once; the library's log would repeat them.
    QLoggingCategory::setFilterRules(QStringLiteral("wisplet.*.warning=false"));
    Answer answer;
    {
        Session session(request.common, request.command->name);
        try {
            session.prepare();
            answer = session.run(request.show);
        } catch (const UsageError &e) {
            return refuse(e.line);
        }
    }

    const QByteArray out = request.common.json ? jsonOutput(answer) : plainOutput(answer);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    if (answer.end == Answer::Signalled) {
        // Ended as killed by the signal, as zenity and yad end: the shell sees 128 + the signal.
        std::signal(answer.signal, SIG_DFL);
        std::raise(answer.signal);
    }
    return exitStatus(answer, request.common.convention);
}
