// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonBox.h"

#include "framework/BalloonAccessibility.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace Wisplet {

ButtonBox::ButtonBox(ButtonStateMachine *machine, int index, QWidget *parent)
    : ButtonPart<QWidget>(machine, index, parent)
{
    // Also for picture controls on a window that is no balloon.
    BalloonAccessibility::install();
}

void ButtonBox::activate()
{
    if (machine())
        machine()->clicked(index());
}

void ButtonBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (machine())
        machine()->focusGained(index(), event->reason());
}

void ButtonBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (machine())
        machine()->focusLost(index());
}

// The next control of the group on the arrow's side that can take the focus;
// the ends do not wrap round, as in Qt's own dialogs.
bool ButtonBox::moveFocusByArrow(int key)
{
    const bool horizontal = arrowAxis() == Qt::Horizontal;
    int step = 0;
    if (key == (horizontal ? Qt::Key_Left : Qt::Key_Up))
        step = -1;
    else if (key == (horizontal ? Qt::Key_Right : Qt::Key_Down))
        step = 1;
    if (step == 0 || !machine())
        return false;
    for (int i = index() + step; i >= 0; i += step) {
        QWidget *next = machine()->controlAt(i);
        if (!next)
            break;
        if (next->isVisibleTo(window()) && next->isEnabled() && next->focusPolicy() != Qt::NoFocus) {
            next->setFocus(key == Qt::Key_Left || key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return true;   // at an end: the key is spent, the focus stays
}

void ButtonBox::keyPressEvent(QKeyEvent *event)
{
    if (!(event->modifiers() & ~Qt::KeypadModifier) && moveFocusByArrow(event->key()))
        return;
    if (machine() && machine()->keyPressed(index(), event->key()))
        return;   // accepted; the window may be closed by now
    QWidget::keyPressEvent(event);
}

} // namespace Wisplet
