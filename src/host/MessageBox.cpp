// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/MessageBox.h"

#include <QMessageBox>

namespace Wisplet::MessageBox {

namespace {
Handler &currentHandler()
{
    // Built on the first call, so a handler can be set even while other files' statics are still
    // being initialised.
    static Handler handler;
    return handler;
}

FailureReceiver &currentReceiver()
{
    static FailureReceiver receiver;
    return receiver;
}
} // namespace

QString defaultTitle()
{
    return QStringLiteral("Wisplet");
}

void show(const QString &text, Icon icon)
{
    // An empty handler tests false and falls through to the real box.
    if (const Handler &handler = currentHandler()) {
        handler(text, icon);
        return;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, defaultTitle(), text,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("wispletMessageBox"));
    // Runs a nested event loop: timers and queued calls still fire before this returns.
    box.exec();
}

Handler setHandler(Handler handler)
{
    // A moved-from std::function has an unspecified value, so the assignment that follows must
    // come before anything reads the handler again.
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void reportFailure(const QString &message, const QString &detail, Icon icon)
{
    // Copied: a receiver may replace itself while it runs.
    if (const FailureReceiver receiver = currentReceiver())
        receiver(message, detail);
    else
        show(message, icon);
}

void reportError(const QString &prefix, const Error &error)
{
    // No icon is passed, so a box shown for an Error has none.
    reportFailure(error.message(prefix), error.detail());
}

void reportToReceiver(const QString &message, const QString &detail)
{
    // Copied for the same reason as in reportFailure(); without a receiver the report is dropped.
    if (const FailureReceiver receiver = currentReceiver())
        receiver(message, detail);
}

FailureReceiver setFailureReceiver(FailureReceiver receiver)
{
    // Handing the old receiver back lets a caller restore it later.
    FailureReceiver previous = std::move(currentReceiver());
    currentReceiver() = std::move(receiver);
    return previous;
}

} // namespace Wisplet::MessageBox
