// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/WindowContext.h"

#include <QtGlobal>

namespace Wisplet {

namespace {
// Keeps one process-wide pointer, which install() replaces and current() dereferences.
const WindowContext *installed = nullptr;
} // namespace

WindowContext::~WindowContext() = default;

const WindowContext &WindowContext::current()
{
    Q_ASSERT_X(installed, "WindowContext::current", "a window was made before the control installed its context");
    return *installed;
}

void WindowContext::install(const WindowContext *context)
{
    // Not owned: the context must stay alive until another is installed or current() is no longer
    // called.
    installed = context;
}

} // namespace Wisplet
