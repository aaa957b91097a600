// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// The accessible interfaces of the balloon windows and their picture controls.
namespace Wisplet::BalloonAccessibility {

/*! Registers the interfaces with Qt's accessibility; once per process, before
    the first window or control asks for one (Qt keeps what it made first). */
void install();

} // namespace Wisplet::BalloonAccessibility
