// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/Accessibility.h"

#include <QObject>

namespace Wisplet::Accessibility {

namespace {
// Sends each alert first to Qt's accessibility layer, then to one optional process-wide observer
// that setObserver() swaps.
Observer &observer()
{
    static Observer instance;
    return instance;
}
} // namespace

void announce(QObject *window)
{
    QAccessibleEvent event(window, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    if (observer())
        observer()(window, QAccessible::Alert);
}

Observer setObserver(Observer next)
{
    // Moved out before the new one goes in, so a caller can pass it back later.
    Observer previous = std::move(observer());
    observer() = std::move(next);
    return previous;
}

} // namespace Wisplet::Accessibility
