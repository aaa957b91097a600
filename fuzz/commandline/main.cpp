// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// The wisplet tool's command line, as a shell hands it over: the input's
// bytes split at each NUL into arguments after the program's name.

#include "Answer.h"
#include "CommandLine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace WispletTool;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char a0[] = "wisplet", *argv[] = {a0, nullptr};
    static QCoreApplication app(argc, argv);   // help names the application, as the tool's main() sets it
    [[maybe_unused]] static const bool named = [] {
        QCoreApplication::setApplicationName(QStringLiteral("wisplet"));
        return true;
    }();

    QStringList arguments{QStringLiteral("wisplet")};
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.isEmpty()) {
        for (const QByteArray &argument : bytes.split('\0'))
            arguments.append(QString::fromLocal8Bit(argument));
    }

    const std::variant<Parsed, int> parsed = parseCommandLine(arguments);
    // Done already (help, version: 0; a refusal: UsageStatus), or a balloon to show.
    if (const int *status = std::get_if<int>(&parsed)) {
        if (*status != 0 && *status != UsageStatus)
            std::abort();
        return 0;
    }
    const Parsed &request = std::get<Parsed>(parsed);
    if (!request.command || !request.show)
        std::abort();
    return 0;
}
