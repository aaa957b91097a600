// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ScreenLayoutWatch.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

namespace Wisplet {

// Turns bursts of screen signals into single comparisons of screen geometries. Screens added,
// removed or reshaped all lead to layoutMayHaveChanged(), which queues report() at most once;
// report() compares the present geometries with m_layout, the last ones seen, and emits changed()
// only on a difference.
ScreenLayoutWatch::ScreenLayoutWatch(QObject *parent)
    : QObject(parent)
    , m_layout(currentLayout())
{
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        layoutMayHaveChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenLayoutWatch::layoutMayHaveChanged);
}

QList<QRect> ScreenLayoutWatch::currentLayout()
{
    QList<QRect> layout;
    for (const QScreen *screen : QGuiApplication::screens())
        layout.append(screen->geometry());
    return layout;
}

bool ScreenLayoutWatch::strands(const QRect &window, const QList<QRect> &before, const QList<QRect> &after)
{
    QRegion shown;
    for (const QRect &screen : before)
        shown += screen & window;
    // With two 1920-wide screens side by side and a window over x 1900 to 1999, losing the right
    // screen leaves columns 1920 to 1999 in the region, so the window is stranded.
    for (const QRect &screen : after)
        shown -= screen;
    return !shown.isEmpty();
}

void ScreenLayoutWatch::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenLayoutWatch::layoutMayHaveChanged);
}

void ScreenLayoutWatch::layoutMayHaveChanged()
{
    // A monitor that goes can move the others, the primary and the windows
    // in the same turn: the report waits until the platform is done.
    if (m_reportPending)
        return;
    m_reportPending = true;
    QMetaObject::invokeMethod(this, &ScreenLayoutWatch::report, Qt::QueuedConnection);
}

void ScreenLayoutWatch::report()
{
    // Cleared before the signal goes out, so a screen change during a slot queues a report of its
    // own.
    m_reportPending = false;
    const QList<QRect> before = m_layout;
    m_layout = currentLayout();
    if (m_layout != before)
        Q_EMIT changed(before, m_layout);
}

} // namespace Wisplet
