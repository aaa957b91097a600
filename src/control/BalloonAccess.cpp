// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

// How tips and the suggest indicator meet keyboard and screen reader users:
// host choices for the run, kept beside the shared state, never persisted.

#include <Wisplet/Balloon.h>

#include "control/Globals_p.h"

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

} // namespace Wisplet
