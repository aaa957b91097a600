// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonStateMachine.h"

#include "framework/LifecycleWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

namespace Wisplet {

ButtonStateMachine::ButtonStateMachine(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

ButtonStateMachine::~ButtonStateMachine()
{
    releaseCapture();
}

void ButtonStateMachine::setAltHeldProvider(std::function<bool()> altHeld)
{
    m_altHeld = std::move(altHeld);
}

void ButtonStateMachine::resetState()
{
    releaseCapture();
    m_current = 0;
    m_focused = -1;
    m_drawnFace = -1;
    m_leftHeld = false;
    m_inside = false;
    m_activated = false;
    stateWasReset();
}

void ButtonStateMachine::drawState(ButtonState face)
{
    if (m_activated || face == m_drawnFace)
        return;
    showFace(m_current, face);
    m_drawnFace = face;
    // The face change repainted the button; the frame goes back on top.
    if (m_focused != -1)
        showFocus(m_focused, true);
}

void ButtonStateMachine::drawFocusOfFocused()
{
    if (!m_activated && m_focused != -1)
        showFocus(m_focused, true);
}

void ButtonStateMachine::pointerMoved(int index, QPointF position, Qt::MouseButtons buttons)
{
    if (m_activated)
        return;
    m_current = index;
    const QSizeF size = area(index);
    m_inside = position.x() >= 0 && position.x() <= size.width()
            && position.y() >= 0 && position.y() <= size.height();
    m_leftHeld = buttons.testFlag(Qt::LeftButton);
    if (m_inside) {
        drawState(m_leftHeld ? ButtonState::Down : ButtonState::Up);
        if (!m_captured)
            capture(index);
    } else if (m_leftHeld) {
        drawState(ButtonState::Up);
    } else {
        drawState(ButtonState::Flat);
        if (m_captured)
            releaseCapture();
    }
}

void ButtonStateMachine::pressed(int, Qt::MouseButton button)
{
    if (m_activated || button != Qt::LeftButton)
        return;
    m_leftHeld = true;
    drawState(ButtonState::Down);
}

void ButtonStateMachine::released(int index, Qt::MouseButton button)
{
    if (m_activated)
        return;
    if (button == Qt::LeftButton) {
        m_leftHeld = false;
        drawState(ButtonState::Up);
    }
    // Taken again so that the next move outside draws Flat and lets go.
    capture(index);
    if (m_inside)
        activate(index);
}

void ButtonStateMachine::clicked(int index)
{
    if (!m_activated)
        activate(index);
}

void ButtonStateMachine::focusGained(int index, Qt::FocusReason reason)
{
    if (m_activated)
        return;
    // An access key moves the focus through the caption's buddy before any
    // key handler of the window sees the letter; that focus change is the press.
    if (reason == Qt::ShortcutFocusReason || (m_altHeld && m_altHeld())) {
        activate(index);
        return;
    }
    m_focused = index;
    showFocus(index, true);
}

void ButtonStateMachine::focusLost(int index)
{
    if (m_activated)
        return;
    showFocus(index, false);
    if (m_focused != -1 && m_focused != index)
        showFocus(m_focused, false);
    m_focused = -1;
}

bool ButtonStateMachine::keyPressed(int index, int key)
{
    if (m_activated || index != m_focused || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    activate(index);
    return true;
}

bool ButtonStateMachine::reportsOwnMoves(int index, const QWidget *widget) const
{
    const QWidget *own = control(index);
    return own && (own == widget || own->isAncestorOf(widget));
}

void ButtonStateMachine::capture(int index)
{
    m_captured = true;
    m_captureTarget = index;
    if (!m_filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_filtering = true;
    }
}

void ButtonStateMachine::releaseCapture()
{
    m_captured = false;
    m_captureTarget = -1;
    if (m_filtering) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        m_filtering = false;
    }
}

void ButtonStateMachine::activate(int index)
{
    m_activated = true;
    releaseCapture();
    // The receiver may close the window, and drop the last reference to it,
    // while the control's event is still being delivered: the window waits.
    const LifecycleWindow::InUse inUse(m_window);
    Q_EMIT activated(index);
    // The receiver may have closed the window: touch nothing after this.
}

// Installed on the application only while captured. No pointer is grabbed:
// the moves that reach any widget of the application are replayed to the
// capture target in its own coordinates, which is all the capture was for:
// noticing that the pointer left the button.
bool ButtonStateMachine::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_captured || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *target = control(m_captureTarget);
    if (!target || !m_window) {
        releaseCapture();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!reportsOwnMoves(m_captureTarget, widget)) {
            const auto *move = static_cast<QMouseEvent *>(event);
            pointerMoved(m_captureTarget, target->mapFromGlobal(move->globalPosition()), move->buttons());
        }
        break;
    case QEvent::Leave:
        // The pointer went where no widget of ours reports it: outside.
        if (widget == m_window->window())
            pointerMoved(m_captureTarget, QPointF(-1, -1), QGuiApplication::mouseButtons());
        break;
    case QEvent::Hide:
        if (widget == m_window || widget == m_window->window() || widget == target)
            releaseCapture();
        break;
    default:
        break;
    }
    return false;
}

} // namespace Wisplet
