// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "FirstPaintProbe.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace WispletBench {

// Filters all application events for the first paint of one named window, then calls back through
// the event loop. Each arm() serves one paint: either the paint stops the watchdog and queues the
// callback, or the watchdog drops the callback and closes the window.
FirstPaintProbe::FirstPaintProbe()
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &FirstPaintProbe::giveUp);
    qApp->installEventFilter(this);
}

FirstPaintProbe::~FirstPaintProbe()
{
    qApp->removeEventFilter(this);
}

void FirstPaintProbe::arm(const QString &objectName, Painted painted, int timeoutMs)
{
    m_name = objectName;
    m_painted = std::move(painted);
    m_armed = true;
    m_timedOut = false;
    m_watchdog.start(timeoutMs);
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_armed || event->type() != QEvent::Paint)
        return false;
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow() || window->objectName() != m_name)
        return false;
    // Disarmed at once, so a repaint before the queued call runs cannot queue another.
    m_armed = false;
    m_watchdog.stop();
    // The window may be gone by delivery; the QPointer then hands the callback null.
    QMetaObject::invokeMethod(this, [this, window = QPointer<QWidget>(window)] {
        // Emptied before the call, so the callback may arm() again.
        const Painted painted = std::exchange(m_painted, {});
        if (painted)
            painted(window);
    }, Qt::QueuedConnection);
    return false;
}

void FirstPaintProbe::giveUp()
{
    m_armed = false;
    m_timedOut = true;
    m_painted = {};
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        if (w->objectName() == m_name && w->isVisible())
            w->close();
    }
}

} // namespace WispletBench
