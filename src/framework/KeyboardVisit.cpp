// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/KeyboardVisit.h"

#include "framework/WindowContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace Wisplet {

// Lets a key press move the keyboard focus into a window that otherwise refuses it, and back
// again. Between start() and stop() an application-wide event filter looks at key presses sent to
// widgets: the visit key pressed in another window leads to enter(), and that key or Escape inside
// this one to leave(). enter() remembers the active window and focus widget for leave() to return
// to. When the window is deactivated by other means, the visit ends without moving the focus back.
KeyboardVisit::KeyboardVisit(QWidget *window, std::function<QWidget *()> entry)
    : QObject(window)
    , m_window(window)
    , m_entry(std::move(entry))
{
}

bool KeyboardVisit::matches(const QKeySequence &key, const QKeyEvent *event)
{
    if (key.isEmpty() || event->key() == 0 || event->key() == Qt::Key_unknown)
        return false;
    // Keys of the numeric pad carry an extra modifier bit; with it dropped, Ctrl+5 matches from
    // either 5 key.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return key[0] == QKeyCombination(modifiers, Qt::Key(event->key()));
}

void KeyboardVisit::start()
{
    // Read at each call, so a repeated start() takes up a changed key while the filter stays
    // installed once.
    m_key = WindowContext::current().accessOptions().visitKey;
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
}

void KeyboardVisit::stop()
{
    if (m_visiting)
        leave();
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
}

void KeyboardVisit::setAcceptsFocus(bool accepts)
{
    // Set on the native window itself: QWidget::setWindowFlag() would hide it.
    if (QWindow *handle = m_window->windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, !accepts);
}

void KeyboardVisit::setVisiting(bool visiting)
{
    m_visiting = visiting;
    Q_EMIT visitingChanged(visiting);
}

void KeyboardVisit::enter()
{
    if (m_visiting || !m_window->isVisible())
        return;
    QWidget *entry = m_entry ? m_entry() : nullptr;
    if (!entry)
        return;
    m_returnFocus = QApplication::focusWidget();
    m_returnWindow = QApplication::activeWindow();
    setVisiting(true);
    // Comes before activateWindow(), which a window refusing the focus could not follow.
    setAcceptsFocus(true);
    entry->setFocus(Qt::ShortcutFocusReason);
    m_window->activateWindow();
}

void KeyboardVisit::leave()
{
    if (!m_visiting)
        return;
    // Cleared before the other window is activated, or eventFilter() would take the resulting
    // deactivation for a visit still going on.
    setVisiting(false);
    if (m_returnWindow) {
        m_returnWindow->activateWindow();
        if (m_returnFocus)
            m_returnFocus->setFocus(Qt::ShortcutFocusReason);
    } else if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == m_window) {
        focus->clearFocus();
    }
    // Back to a window that never takes the focus on its own.
    setAcceptsFocus(false);
}

bool KeyboardVisit::eventFilter(QObject *watched, QEvent *event)
{
    // Left by other means (a click into another window): the visit is over.
    if (event->type() == QEvent::WindowDeactivate && watched == m_window && m_visiting) {
        setVisiting(false);
        setAcceptsFocus(false);
        return false;
    }
    // Qt sends a press to the native QWindow first; skipping that one makes each press act once.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    auto *key = static_cast<QKeyEvent *>(event);
    if (widget->window() == m_window) {
        if (m_visiting && (key->key() == Qt::Key_Escape || matches(m_key, key))) {
            leave();
            return true;
        }
        return false;
    }
    if (!m_visiting && matches(m_key, key) && m_window->isVisible()) {
        enter();
        return true;
    }
    return false;
}

} // namespace Wisplet
