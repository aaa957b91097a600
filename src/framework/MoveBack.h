// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDeadlineTimer>

namespace Wisplet {

/*! How often a window that a window manager moved is moved back to where it
    was placed: once per placement (or map), and every time for a while after
    the screens changed, as the manager settles the new layout. Never a loop. */
class MoveBack
{
public:
    static constexpr int ScreensSettleMs = 1000;

    void placed() { m_taken = false; }
    void screensChanged() { m_settling.setRemainingTime(ScreensSettleMs); }
    /*! Whether a move back may be made now; counts it. */
    bool take()
    {
        if (m_taken && m_settling.hasExpired())
            return false;
        m_taken = true;
        return true;
    }

private:
    bool m_taken = false;
    QDeadlineTimer m_settling;   // expired: no change of the screens lately
};

} // namespace Wisplet
