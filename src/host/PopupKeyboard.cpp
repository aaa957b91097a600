// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/PopupKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace Wisplet {

namespace {
const QString KeeperName = QStringLiteral("wisplet_popupKeyboard");
} // namespace

PopupKeyboard::PopupKeyboard(QWidget *balloon)
    : QObject(balloon)
    , m_balloon(balloon)
{
    setObjectName(KeeperName);
    balloon->installEventFilter(this);
}

PopupKeyboard *PopupKeyboard::of(QWidget *balloon)
{
    auto *keyboard = balloon->findChild<PopupKeyboard *>(KeeperName, Qt::FindDirectChildrenOnly);
    if (!keyboard)
        keyboard = new PopupKeyboard(balloon);
    if (balloon->isVisible())
        keyboard->startRelaying();
    return keyboard;
}

void PopupKeyboard::makeModal()
{
    m_modal = true;
}

bool PopupKeyboard::takesKeys() const
{
    return m_balloon && !m_balloon->testAttribute(Qt::WA_ShowWithoutActivating)
        && !m_balloon->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void PopupKeyboard::startRelaying()
{
    if (m_relaying || !takesKeys())
        return;
    qApp->installEventFilter(this);
    m_relaying = true;
    activateLater();
    // The compositor hands its focus to a host window some time after that
    // window was shown: Qt then activates the host, and the balloon again.
    m_focusWatch = connect(qApp, &QGuiApplication::focusWindowChanged, this, &PopupKeyboard::activateLater);
}

void PopupKeyboard::activateLater()
{
    // Active for Qt, though not for the compositor: its focus control gets the
    // focus-in that its buttons and text box count on. Once it is on the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_relaying && m_balloon && m_balloon->isVisible() && QApplication::activeWindow() != m_balloon)
                QApplication::setActiveWindow(m_balloon);
        },
        Qt::QueuedConnection);
}

void PopupKeyboard::stopRelaying()
{
    if (!m_relaying)
        return;
    qApp->removeEventFilter(this);
    disconnect(m_focusWatch);
    m_relaying = false;
    // The window the compositor gives the keys to is Qt's active one again.
    if (QWindow *focus = QGuiApplication::focusWindow()) {
        if (auto *widgetWindow = QWidget::find(focus->winId()); widgetWindow && widgetWindow != m_balloon)
            QApplication::setActiveWindow(widgetWindow->window());
    }
}

bool PopupKeyboard::fromElsewhere(QObject *watched) const
{
    if (auto *widget = qobject_cast<QWidget *>(watched))
        return widget->window() != m_balloon;
    if (auto *window = qobject_cast<QWindow *>(watched))
        return window != m_balloon->windowHandle();
    return false;
}

bool PopupKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_balloon) {
        if (event->type() == QEvent::Show)
            startRelaying();
        else if (event->type() == QEvent::Hide)
            stopRelaying();
        return false;
    }
    if (!m_relaying || !m_balloon || !fromElsewhere(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        // Once per key: Qt offers a key to the window, then to its focus widget.
        if (qobject_cast<QWindow *>(watched))
            return false;
        QWidget *target = m_balloon->focusWidget() ? m_balloon->focusWidget() : m_balloon.data();
        const auto *key = static_cast<QKeyEvent *>(event);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(target, &copy);
        // No shortcut of the host fires while the balloon has the keys.
        event->setAccepted(true);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return m_modal && qobject_cast<QWidget *>(watched);
    default:
        return false;
    }
}

} // namespace Wisplet
