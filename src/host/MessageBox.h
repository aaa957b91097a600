// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <functional>

namespace Wisplet::MessageBox {

enum class Icon { None, Critical };

using Handler = std::function<void(const QString &text, Icon icon)>;

/*! Shows a message box with only an OK button and the default title "Wisplet",
    and returns when the user closed it; with a failure receiver set, hands
    \a text to it instead (every box of the component reports a failure).
    Prefer showFailure() where the failure's detail is at hand. */
void show(const QString &text, Icon icon = Icon::None);

/*! Replaces the real message box (tests record the texts instead of blocking);
    an empty handler restores the real one. Returns the previous handler. */
Handler setHandler(Handler handler);

/*! Where a host wants the failure reports instead of the box. */
using FailureReceiver = std::function<void(const QString &message, const QString &detail)>;

/*! Reports a failure an entry point or a window caught: \a message is the
    box's text ("Error [MsgBalloon()]: 6 Overflow"), \a detail what exactly
    went wrong, or empty. Goes to the failure receiver when one is set,
    otherwise to show(). */
void showFailure(const QString &message, const QString &detail = QString());

/*! Reports a failure the box never shows (a picture fetch that failed keeps
    the old picture silently): only a failure receiver hears of it. */
void reportToReceiver(const QString &message, const QString &detail = QString());

/*! Sets the failure receiver; an empty one brings the box back. Returns the previous one. */
FailureReceiver setFailureReceiver(FailureReceiver receiver);

/*! The default title of every message box of the component. */
QString defaultTitle();

} // namespace Wisplet::MessageBox
