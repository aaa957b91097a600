// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/PlacementFailure.h"

#include "host/MessageBox.h"

namespace Wisplet {

// Joins the error's own detail with the remark that following has stopped, using "; " only when
// both are present, and passes the result with the prefixed message to MessageBox::reportFailure.
void reportPlacementFailure(const QString &prefix, const Error &error, bool stoppedFollowing)
{
    QString detail = error.detail();
    if (stoppedFollowing) {
        const QString stopped = QStringLiteral("the balloon stays where it is and no longer follows its character");
        detail = detail.isEmpty() ? stopped : detail + QStringLiteral("; ") + stopped;
    }
    MessageBox::reportFailure(error.message(prefix), detail);
}

} // namespace Wisplet
