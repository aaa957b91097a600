// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// How a balloon ends for a host that has no user at a form: where failure
// reports go, which button ended the last message or input balloon, and
// ending the balloon that is up from outside.

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "host/MessageBox.h"

namespace Wisplet {

Balloon::FailureHandler Balloon::setFailureHandler(FailureHandler handler)
{
    return MessageBox::setFailureReceiver(std::move(handler));
}

std::int32_t Balloon::lastResult() const
{
    return basGlobales.lastResult;
}

void Balloon::closeBalloon()
{
    const std::int32_t kind = basGlobales.gVisibleBalloon;
    if (kind != wpNoneVisible)
        basGlobales.windows.close(kind);
}

} // namespace Wisplet
