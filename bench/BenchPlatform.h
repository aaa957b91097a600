// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

namespace WispletBench {

/*! Runs on the offscreen platform unless the caller chose one through
    QT_QPA_PLATFORM (scripts/with-display.sh picks xcb), and points the
    offscreen font lookup at the DejaVu fonts the bootstrap installs.
    Call before the application object exists.

    The offscreen platform warns on every setMask() and raise() it cannot
    do ("This plugin does not support ..."); those warnings are dropped, so
    their terminal output is not timed as part of a balloon. Every other
    message still prints. */
void preparePlatform();

} // namespace WispletBench
