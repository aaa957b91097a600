// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/TimeOutTimer.h"

#include <Wisplet/Error.h>

#include "core/Conversions.h"

namespace Wisplet {

// Counts one time-out against a deadline: setTimeOut() arms it, runFor() starts the timer, and
// fired() either waits out the rest or emits elapsed(). A hold keeps what is left in
// m_leftWhenHeld and stops the timer; the release runs on from there. m_counting stays true
// through a hold, until the time-out elapses or is cancelled.
TimeOutTimer::TimeOutTimer(QObject *parent)
    : QTimer(parent)
{
    setObjectName(QStringLiteral("tmrTOut"));
    setSingleShot(true);
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, &TimeOutTimer::fired);
}

int TimeOutTimer::intervalFor(float TimeOut)
{
    // Plus infinity is cut to 65000 here, while NaN fails the comparison and reaches toInt32() as
    // it is.
    const double requested = TimeOut > float(MaximumMs) ? double(MaximumMs) : double(TimeOut);
    const std::int32_t interval = Conversions::toInt32(requested);
    if (interval < 0)
        throw Error(Error::InvalidPropertyValue);
    return interval;
}

int TimeOutTimer::waitMsFor(qint64 remainingNs)
{
    if (remainingNs <= 0)
        return 0;
    // 1 ns gives 1 ms, and 1'000'001 ns gives 2.
    return int((remainingNs + 999'999) / 1'000'000);
}

void TimeOutTimer::setTimeOut(float TimeOut)
{
    const int interval = intervalFor(TimeOut);
    setInterval(interval);
    m_timeOutMs = interval;
    m_counting = interval > 0;
    if (!m_counting) {
        stop();
        return;
    }
    if (m_held) {
        stop();
        m_leftWhenHeld = interval;
        return;
    }
    runFor(interval);
}

void TimeOutTimer::runFor(int ms)
{
    // The deadline is set before the timer starts: the timer then fires at it or after it.
    m_deadline = QDeadlineTimer(std::chrono::milliseconds(ms), Qt::PreciseTimer);
    start(ms);
}

void TimeOutTimer::fired()
{
    if (!m_counting)
        return;
    const qint64 left = m_deadline.remainingTimeNSecs();
    if (left > 0) {
        runFor(waitMsFor(left));
        return;
    }
    m_counting = false;
    Q_EMIT elapsed();
}

void TimeOutTimer::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    if (!m_counting)
        return;
    if (held) {
        // A deadline that passed before fired() could run still leaves 1 ms, so elapsed() comes
        // after the release and is not lost.
        m_leftWhenHeld = qMax(1, waitMsFor(m_deadline.remainingTimeNSecs()));
        stop();
    } else {
        runFor(m_leftWhenHeld);
    }
}

int TimeOutTimer::timeLeftMs() const
{
    if (!m_counting)
        return -1;
    return m_held ? m_leftWhenHeld : waitMsFor(m_deadline.remainingTimeNSecs());
}

void TimeOutTimer::cancel()
{
    m_counting = false;
    stop();
}

} // namespace Wisplet
