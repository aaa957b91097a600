// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Error.h>

#include <QString>
#include <functional>

namespace Wisplet::MessageBox {

enum class Icon { None, Critical };

using Handler = std::function<void(const QString &text, Icon icon)>;

/*! The component's message box itself: \a text, only an OK button, the
    default title "Wisplet"; returns when the user closed it. Failures do not
    call it directly: they go through reportFailure(), which a host may redirect. */
void show(const QString &text, Icon icon = Icon::None);

/*! Replaces the real message box (tests record the texts instead of blocking);
    an empty handler restores the real one. Returns the previous handler. */
Handler setHandler(Handler handler);

/*! Where a host wants the failure reports instead of the box. */
using FailureReceiver = std::function<void(const QString &message, const QString &detail)>;

/*! The one way a failure an entry point, a collection or a window caught is
    reported: \a message is the box's text exactly ("Error [MsgBalloon()]: 6
    Overflow"), \a detail what exactly went wrong, or empty. A failure receiver,
    when one is set, gets both; otherwise the box shows \a message. */
void reportFailure(const QString &message, const QString &detail = QString(), Icon icon = Icon::None);

/*! reportFailure() for a caught \a error: its message after \a prefix, and its detail. */
void reportError(const QString &prefix, const Error &error);

/*! Reports a failure the box never shows (a picture fetch that failed keeps
    the old picture silently): only a failure receiver hears of it. */
void reportToReceiver(const QString &message, const QString &detail = QString());

/*! Sets the failure receiver; an empty one brings the box back. Returns the previous one. */
FailureReceiver setFailureReceiver(FailureReceiver receiver);

/*! The default title of every message box of the component. */
QString defaultTitle();

} // namespace Wisplet::MessageBox
