// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Error.h>

#include <QString>

namespace Wisplet {

/*! Reports that a window could not be placed beside its character: the box
    text is \a error's message after \a prefix ("Error [MoveToAgent()]: "),
    the detail its own and, when \a stoppedFollowing, that the balloon no
    longer follows its character. */
void reportPlacementFailure(const QString &prefix, const Error &error, bool stoppedFollowing);

} // namespace Wisplet
