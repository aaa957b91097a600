// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "BenchPlatform.h"

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

namespace WispletBench {

namespace {
// Debian's fonts-dejavu-core, as the offscreen test suites use it.
constexpr char FontDir[] = "/usr/share/fonts/truetype/dejavu";

// Null until preparePlatform() installs the filter, then the handler that was in force before it.
QtMessageHandler previousHandler = nullptr;

void dropUnsupportedWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}
} // namespace

void preparePlatform()
{
    // An empty variable counts as unset, so it also ends up offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") && QDir(QString::fromLatin1(FontDir)).exists())
        qputenv("QT_QPA_FONTDIR", FontDir);
    // A second install would return this filter as its own predecessor, and passing a message on
    // would then recurse without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(dropUnsupportedWarnings);
}

} // namespace WispletBench
