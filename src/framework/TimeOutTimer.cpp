// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/TimeOutTimer.h"

#include <Wisplet/Error.h>

#include "core/Conversions.h"

namespace Wisplet {

// Turns a requested time-out into a single-shot countdown: setTimeOut() gets a checked, rounded
// interval from intervalFor() before it touches the timer.
TimeOutTimer::TimeOutTimer(QObject *parent)
    : QTimer(parent)
{
    setObjectName(QStringLiteral("tmrTOut"));
    setSingleShot(true);
}

int TimeOutTimer::intervalFor(float TimeOut)
{
    // Capped before converting, so 1e12 gives 65000 instead of overflowing.
    const double requested = TimeOut > float(MaximumMs) ? double(MaximumMs) : double(TimeOut);
    const std::int32_t interval = Conversions::toInt32(requested);
    // Tested after rounding: -0.4 becomes 0 and passes, -1 throws.
    if (interval < 0)
        throw Error(Error::InvalidPropertyValue);
    return interval;
}

void TimeOutTimer::setTimeOut(float TimeOut)
{
    const int interval = intervalFor(TimeOut);
    setInterval(interval);
    if (interval > 0)
        start();
    else
        stop();
}

} // namespace Wisplet
