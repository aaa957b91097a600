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

void ButtonBox::keyPressEvent(QKeyEvent *event)
{
    if (machine() && machine()->keyPressed(index(), event->key()))
        return;   // accepted; the window may be closed by now
    QWidget::keyPressEvent(event);
}

} // namespace Wisplet
