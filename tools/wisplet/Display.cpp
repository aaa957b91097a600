// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "Display.h"

#include "Answer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace WispletTool::Display {

namespace {
// Names the context of this file's texts: the same for lupdate and for the translator.
struct DisplayText {
    Q_DECLARE_TR_FUNCTIONS(DisplayText)
};

struct Held {
    QtMsgType type;
    const char *category;   // a category's name is a static string
    QString message;
};

QList<Held> &held()
{
    static QList<Held> messages;
    return messages;
}

// Put in words before the application starts: a failing start has no translations yet.
QString &cannotOpenLine()
{
    static QString line;
    return line;
}

QByteArray platformName()
{
    // "xcb:option=value" names the xcb platform too.
    const QByteArray set = qgetenv("QT_QPA_PLATFORM");
    if (set.isEmpty())
        return QByteArrayLiteral("xcb");
    const qsizetype colon = set.indexOf(':');
    return colon < 0 ? set : set.left(colon);
}

[[noreturn]] void noDisplay(const QString &why)
{
    std::fputs(("wisplet: " + why.toUtf8() + '\n').constData(), stderr);
    std::fflush(stderr);
    std::_Exit(UsageStatus);
}

QString cannotOpen()
{
    if (platformName() != "xcb")
        return DisplayText::tr("cannot start the Qt platform '%1'")
            .arg(QString::fromLocal8Bit(platformName()));
    return DisplayText::tr("cannot open the X display '%1' (no X server answers there)")
        .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
}

// While the application starts: its warnings wait, and a fatal error (no
// platform could start) ends the run with our one line instead of an abort.
void whileStarting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        noDisplay(cannotOpenLine());
    held().append({type, context.category, message});
}
} // namespace

std::unique_ptr<QApplication> openApplication(const char *programPath, std::unique_ptr<QCoreApplication> words)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (platformName() == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY"))
        noDisplay(DisplayText::tr("no display: DISPLAY is not set (wisplet needs an X11 or XWayland display)"));
    cannotOpenLine() = cannotOpen();
    words.reset();

    // Our own arguments are ours alone: Qt's (-platform, -style, ...) are not taken from them.
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(programPath), nullptr};
    const QtMessageHandler previous = qInstallMessageHandler(whileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const Held &message : std::as_const(held()))
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.message);
    held().clear();
    return app;
}

} // namespace WispletTool::Display
