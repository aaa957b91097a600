// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "FirstPaintProbe.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace WispletBench {

FirstPaintProbe::FirstPaintProbe()
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &FirstPaintProbe::giveUp);
    // Filtering on the application object also catches events of windows that do not exist yet, so
    // arm() can be given a name before its window is built.
    qApp->installEventFilter(this);
}

FirstPaintProbe::~FirstPaintProbe()
{
    qApp->removeEventFilter(this);
}

void FirstPaintProbe::arm(const QString &objectName, Painted painted, int timeoutMs)
{
    m_name = objectName;
    // Qt names a widget's native window after it.
    m_nativeName = objectName + QLatin1String("Window");
    m_painted = std::move(painted);
    m_armed = true;
    m_timedOut = false;
    m_marks = {};
    m_watchdog.start(timeoutMs);
    m_clock.start();
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_armed)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose) {
        // Expose goes to the QWindow, not the QWidget, hence the second name; later exposes leave
        // the first mark alone.
        if (m_marks.exposed < 0 && watched->isWindowType() && watched->objectName() == m_nativeName)
            m_marks.exposed = m_clock.nsecsElapsed();
        return false;
    }
    if (type != QEvent::Paint && type != QEvent::Show)
        return false;
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow() || window->objectName() != m_name)
        return false;
    if (type == QEvent::Show) {
        if (m_marks.shown < 0)
            m_marks.shown = m_clock.nsecsElapsed();
        return false;
    }
    m_marks.paintStarted = m_clock.nsecsElapsed();
    // Disarmed at once, so a repaint before the queued call runs cannot queue a second one.
    m_armed = false;
    m_watchdog.stop();
    // The QPointer turns null if the window is deleted before delivery; the callback still runs
    // then, with a null window.
    QMetaObject::invokeMethod(this, [this, window = QPointer<QWidget>(window)] {
        m_marks.flushed = m_clock.nsecsElapsed();
        // Emptied before the call, so a callback that arms the probe again keeps its new function.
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
    // Lets go of whatever the callback captured, as it will not be called for this run.
    m_painted = {};
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        if (w->objectName() == m_name && w->isVisible())
            w->close();
    }
}

} // namespace WispletBench
