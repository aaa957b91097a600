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
#include "Translations.h"
#include "UsageError.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <memory>
#include <variant>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace WispletTool;

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct MainText {
    Q_DECLARE_TR_FUNCTIONS(MainText)
};

// A descriptor of 0 to 2 that the caller closed ("wisplet ... >&-") would be
// the next one opened: the X connection would land on stdout and the answer
// go into the X socket. Each is opened on /dev/null first.
void openClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) {
                ::dup2(opened, fd);
                ::close(opened);
            }
        }
    }
}

std::optional<QByteArray> readStandardInput()
{
    QByteArray all;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0)
            return all;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        all.append(buffer, got);
    }
}

// The answer, or one line saying why it could not be written: a broken pipe
// or a full disk does not change what the user answered.
void writeAnswer(const QByteArray &out)
{
    if (out.isEmpty())
        return;
    std::signal(SIGPIPE, SIG_IGN);
    errno = 0;
    const bool written = std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size())
        && std::fflush(stdout) == 0;
    if (!written) {
        const int why = errno;
        const QString line = MainText::tr("cannot write the answer to standard output: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(why)));
        std::fputs((QStringLiteral("wisplet: ") + line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    }
}
} // namespace

int main(int argc, char **argv)
{
    openClosedStandardDescriptors();

    // Windows' class and the accessibility bus name say so.
    QCoreApplication::setApplicationName(QStringLiteral("wisplet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(WISPLET_VERSION));

    // The command line is checked, and refused, in the user's language before
    // any display is opened: an application without one reads it, and the
    // display's application takes the same translations after it.
    static int wordsArgc = 1;
    static char *wordsArgv[] = {argv[0], nullptr};
    auto words = std::make_unique<QCoreApplication>(wordsArgc, wordsArgv);
    Translations translations;
    translations.install();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::variant<Parsed, int> parsed = parseCommandLine(arguments, readStandardInput);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const Parsed &request = std::get<Parsed>(parsed);

    const std::unique_ptr<QApplication> app = Display::openApplication(argv[0], std::move(words));
    translations.install();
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
    writeAnswer(out);
    if (answer.end == Answer::Signalled) {
        // Ended as killed by the signal, as zenity and yad end: the shell sees 128 + the signal.
        std::signal(answer.signal, SIG_DFL);
        std::raise(answer.signal);
    }
    return exitStatus(answer, request.common.convention);
}
