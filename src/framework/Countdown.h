// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

namespace Wisplet::Countdown {

/*! How much of a countdown bar \a fullWidth pixels long still stands with
    \a leftMs of \a totalMs to go: it drains from the right, whole pixels,
    rounded down so that it is empty only at the end; 0 when nothing counts. */
int barWidth(int fullWidth, int leftMs, int totalMs);

} // namespace Wisplet::Countdown
