// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/Countdown.h"

#include <QtGlobal>

namespace Wisplet::Countdown {

int barWidth(int fullWidth, int leftMs, int totalMs)
{
    if (fullWidth <= 0 || totalMs <= 0 || leftMs <= 0)
        return 0;
    if (leftMs >= totalMs)
        return fullWidth;
    const qint64 width = qint64(fullWidth) * leftMs / totalMs;
    return width > 0 ? int(width) : 1;   // a pixel while any time is left
}

} // namespace Wisplet::Countdown
