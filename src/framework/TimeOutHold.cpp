// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/TimeOutHold.h"

#include "framework/TimeOutTimer.h"
#include "framework/WindowContext.h"

#include <QEvent>
#include <QCursor>
#include <QWidget>

namespace Wisplet {

TimeOutHold::TimeOutHold(QWidget *window, TimeOutTimer *timer)
    : QObject(window)
    , m_window(window)
    , m_timer(timer)
{
}

void TimeOutHold::start()
{
    stop();
    m_enabled = WindowContext::current().accessOptions().timeOutsWait;
    if (!m_enabled)
        return;
    m_window->installEventFilter(this);
    m_restingAt = QCursor::pos(m_window->screen());
    m_pointerOver = false;
    update();
}

void TimeOutHold::stop()
{
    m_window->removeEventFilter(this);
    m_restingAt.reset();
    m_pointerOver = false;
    m_focusInside = false;
    m_enabled = false;
    m_timer->setHeld(false);
}

bool TimeOutHold::pointerWithin() const
{
    return m_window->geometry().contains(QCursor::pos(m_window->screen()));
}

void TimeOutHold::setFocusInside(bool inside)
{
    m_focusInside = inside;
    update();
}

bool TimeOutHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // Enter and Leave reach the window itself whenever the pointer crosses
        // its outline, onto a child or not.
        // An Enter still queued from where the window first stood is checked
        // against where it stands now.
        if (event->type() == QEvent::Enter) {
            if (m_restingAt != QCursor::pos(m_window->screen()))
                m_restingAt.reset();
            m_pointerOver = !m_restingAt && pointerWithin();
            update();
        } else if (event->type() == QEvent::Leave) {
            m_restingAt.reset();
            m_pointerOver = false;
            update();
        } else if (event->type() == QEvent::Move && m_pointerOver) {
            // Placed away from under a pointer that stands still: not every
            // platform sends the Leave (offscreen does not).
            m_pointerOver = pointerWithin();
            update();
        }
    }
    return false;
}

void TimeOutHold::update()
{

    m_timer->setHeld(m_enabled && (m_pointerOver || m_focusInside));
}

} // namespace Wisplet
