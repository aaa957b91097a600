// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/WidgetCharacterWatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace Wisplet {

// Filters the events of the followed object and its ancestors and turns them into moved() and
// lost(). The chain built at construction is rebuilt on a reparent and released at destruction.
// With a null object it stays empty and nothing is reported.
WidgetCharacterWatch::WidgetCharacterWatch(QObject *followed)
    : m_followed(followed)
{
    if (!followed)
        return;
    connect(followed, &QObject::destroyed, this, &CharacterWatch::lost);
    watchChain();
}

WidgetCharacterWatch::~WidgetCharacterWatch()
{
    unwatchChain();
}

void WidgetCharacterWatch::watchChain()
{
    if (auto *widget = qobject_cast<QWidget *>(m_followed.data())) {
        // Stops at the first window: a dialog's parentWidget() is a separate window that does not
        // carry it along.
        for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
            m_chain.append(w);
    } else if (auto *window = qobject_cast<QWindow *>(m_followed.data())) {
        for (QWindow *w = window; w; w = w->parent())
            m_chain.append(w);
    }
    for (const QPointer<QObject> &object : std::as_const(m_chain))
        object->installEventFilter(this);
}

void WidgetCharacterWatch::unwatchChain()
{
    for (const QPointer<QObject> &object : std::as_const(m_chain)) {
        // An ancestor destroyed in the meantime has left a null pointer here.
        if (object)
            object->removeEventFilter(this);
    }
    m_chain.clear();
}

bool WidgetCharacterWatch::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // Another chain of ancestors carries the character now.
        unwatchChain();
        // Needs the emptied list, as it appends; the walk already meets the new parent.
        watchChain();
        Q_EMIT moved();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        Q_EMIT moved();
        break;
    case QEvent::Hide:
        Q_EMIT lost();
        break;
    default:
        break;
    }
    // The watched object still handles the event itself.
    return false;
}

} // namespace Wisplet
