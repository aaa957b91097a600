// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonPart.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace Wisplet {

template<typename Base>
ButtonPart<Base>::ButtonPart(ButtonStateMachine *machine, int index, QWidget *parent)
    : Base(parent)
    , m_machine(machine)
    , m_index(index)
{
}

template<typename Base>
void ButtonPart<Base>::mouseMoveEvent(QMouseEvent *event)
{
    // The virtual call lets a caption translate its point into the box's coordinates before the
    // machine tests it against the area.
    if (m_machine)
        m_machine->pointerMoved(m_index, positionInControl(event->position()), event->buttons());
}

template<typename Base>
void ButtonPart<Base>::mousePressEvent(QMouseEvent *event)
{
    // Any other button's press disarms a pending left click.
    m_clickArmed = event->button() == Qt::LeftButton;
    if (m_machine)
        m_machine->pressed(m_index, event->button());
}

template<typename Base>
void ButtonPart<Base>::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_clickArmed && event->button() == Qt::LeftButton
            && this->rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_clickArmed = false;
    // An activation may delete this widget: keep what is needed after it.
    const int index = m_index;
    // A guarded local copy: it turns null if released() leads to the machine's destruction, and it
    // can be read after this widget is gone.
    QPointer<ButtonStateMachine> machine = m_machine;
    if (machine)
        machine->released(index, event->button());
    // Sent after released(), which may already have activated; the machine then ignores it.
    if (click && machine)
        machine->clicked(index);
}

// The member bodies are defined in this file, so another Base needs its own instantiation here.
template class ButtonPart<QWidget>;
template class ButtonPart<QLabel>;

} // namespace Wisplet
