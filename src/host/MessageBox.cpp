// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/MessageBox.h"

#include <QMessageBox>

namespace Wisplet::MessageBox {

namespace {
Handler &currentHandler()
{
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
    // Every box of the component reports a failure: a host that takes them gets this one too.
    if (const FailureReceiver receiver = currentReceiver()) {
        receiver(text, QString());
        return;
    }
    if (const Handler &handler = currentHandler()) {
        handler(text, icon);
        return;
    }
    QMessageBox box(icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, defaultTitle(), text,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("wispletMessageBox"));
    box.exec();
}

Handler setHandler(Handler handler)
{
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void showFailure(const QString &message, const QString &detail)
{
    // Copied: a receiver may replace itself while it runs.
    if (const FailureReceiver receiver = currentReceiver())
        receiver(message, detail);
    else
        show(message);
}

void reportToReceiver(const QString &message, const QString &detail)
{
    if (const FailureReceiver receiver = currentReceiver())
        receiver(message, detail);
}

FailureReceiver setFailureReceiver(FailureReceiver receiver)
{
    FailureReceiver previous = std::move(currentReceiver());
    currentReceiver() = std::move(receiver);
    return previous;
}

} // namespace Wisplet::MessageBox
