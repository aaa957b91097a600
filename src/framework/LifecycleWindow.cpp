// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/LifecycleWindow.h"

#include "framework/BalloonAccessibility.h"
#include "host/WindowSystem.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace Wisplet {

namespace {
const QEvent::Type ReleaseEvent = QEvent::Type(QEvent::registerEventType());
} // namespace

LifecycleWindow::LifecycleWindow(const QString &objectName, std::int32_t kind)
    : QWidget(nullptr)
    , m_kind(kind)
{
    BalloonAccessibility::install();
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    WindowSystem::makeTopMost(this);
    WindowSystem::setRole(this, WindowSystem::Role::Dialog);   // tip and bulb say otherwise
    connect(this, &LifecycleWindow::answered, this, [this] { m_answered = true; });
}

LifecycleWindow::~LifecycleWindow() = default;

LifecycleWindow::InUse::InUse(QWidget *widget)
    : m_window(widget ? qobject_cast<LifecycleWindow *>(widget->window()) : nullptr)
{
    if (m_window)
        ++m_window->m_inUse;
}

LifecycleWindow::InUse::~InUse()
{
    if (m_window)
        m_window->leave();
}

void LifecycleWindow::leave()
{
    // The outermost scope ends inside Qt's delivery of the event that entered
    // the window, which still uses it: the deletion is posted, and the post
    // reaches the window once that delivery is over, in whatever loop runs next.
    if (--m_inUse == 0 && m_released && !m_releasePosted) {
        m_releasePosted = true;
        QCoreApplication::postEvent(this, new QEvent(ReleaseEvent));
    }
}

void LifecycleWindow::release(LifecycleWindow *window)
{
    // Past the application's end no widget may be deleted; the process is going anyway.
    if (!QCoreApplication::instance())
        return;
    window->m_released = true;
    if (window->m_inUse == 0)
        delete window;
}

void LifecycleWindow::markOpened()
{
    Q_EMIT opened();
}

void LifecycleWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_open)
        return;
    m_open = false;
    aboutToClose();
    Q_EMIT closed();
}

bool LifecycleWindow::event(QEvent *event)
{
    if (event->type() == ReleaseEvent) {
        m_releasePosted = false;
        // A nested loop inside the window's code delivered it: wait for that code.
        if (m_inUse == 0) {
            delete this;
            return true;
        }
        return true;
    }
    InUse inUse(this);
    const bool handled = QWidget::event(event);
    // Our own code never hides an open window, it closes it: a hide comes from
    // the host, and a balloon still hidden when the loop next turns ends as an
    // unanswered close, or the call that waits on it would wait for ever. A
    // spontaneous hide (the window system unmapping it) leaves it open.
    if (event->type() == QEvent::Hide && !event->spontaneous() && m_open) {
        QMetaObject::invokeMethod(this, [this] {
            InUse inUse(this);
            if (m_open && isHidden())
                close();
        }, Qt::QueuedConnection);
    }
    return handled;
}

void LifecycleWindow::moveOutOfSight()
{
    WindowSystem::moveOffScreen(this);
}

} // namespace Wisplet
