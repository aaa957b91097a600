// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// How tips and the suggest indicator meet keyboard and screen reader users:
// host choices for the run, kept beside the shared state, never persisted;
// and the countdown bar a host's own time-out shows on the balloon that is up.

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"
#include "framework/BalloonWindow.h"
#include "framework/WindowContext.h"
#include "host/SystemColours.h"
#include "windows/ContentMargins.h"

#include <QDeadlineTimer>

namespace Wisplet {

QKeySequence Balloon::lightBalloonKey() const
{
    return basGlobales.access.visitKey;
}

void Balloon::setLightBalloonKey(const QKeySequence &key)
{
    basGlobales.access.visitKey = key.isEmpty() ? QKeySequence() : QKeySequence(key[0]);
}

bool Balloon::timeOutsWait() const
{
    return basGlobales.access.timeOutsWait;
}

void Balloon::setTimeOutsWait(bool wait)
{
    basGlobales.access.timeOutsWait = wait;
}

bool Balloon::timeOutIndicator() const
{
    return basGlobales.access.countdownShown;
}

void Balloon::setTimeOutIndicator(bool shown)
{
    basGlobales.access.countdownShown = shown;
}

void Balloon::showTimeOutIndicator(int timeOutMs)
{
    const Globales &g = basGlobales;
    if (g.gVisibleBalloon != wpMsgBalloonVisible && g.gVisibleBalloon != wpFormBalloonVisible)
        return;
    auto *window = dynamic_cast<BalloonWindow *>(g.windows.find(g.gVisibleBalloon));
    if (!window)
        return;
    if (timeOutMs <= 0) {
        window->hideCountdown();
        return;
    }
    const QDeadlineTimer deadline(timeOutMs, Qt::PreciseTimer);
    // As readable as the text.
    window->showCountdown([deadline] { return int(deadline.remainingTime()); }, timeOutMs,
                          toQColor(WindowContext::current().settings().foreColor), ContentMargins::TextLeft);
}

} // namespace Wisplet
