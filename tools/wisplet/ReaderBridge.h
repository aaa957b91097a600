// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

namespace WispletTool {

/*! Returns once Qt's accessibility bridge is up when a screen reader runs on
    this session, so that a tip or a bulb shown next is announced: the bridge
    joins the accessibility bus only after the event loop has started, and a
    window shown before that is never told to the reader. Returns at once
    when no reader runs; waits at most \a capMs. */
void waitForScreenReaderBridge(int capMs = 3000);

} // namespace WispletTool
