// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// wisplet: the library's balloons from a shell script. The command line is
// checked before any display is opened, so a wrong call fails the same way
// everywhere; then the balloon is shown, and the answer printed and returned
// as the exit status (see Answer.h and docs/wisplet.1).

#include "Answer.h"
#include "Command.h"
#include "CommandLine.h"
#include "Display.h"
#include "Session.h"
#include "UsageError.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <memory>
#include <variant>
#include <csignal>
#include <cstdio>

using namespace WispletTool;

int main(int argc, char **argv)
{
    // Windows' class and the accessibility bus name say so.
    QCoreApplication::setApplicationName(QStringLiteral("wisplet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(WISPLET_VERSION));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::variant<Parsed, int> parsed = parseCommandLine(arguments);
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
