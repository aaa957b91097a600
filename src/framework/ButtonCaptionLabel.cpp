// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonCaptionLabel.h"

namespace Wisplet {

ButtonCaptionLabel::ButtonCaptionLabel(ButtonStateMachine *machine, int index, QWidget *parent)
    : ButtonPart<QLabel>(machine, index, parent)
{
}

// Only the top is added: the caption's one-pixel shift to the right on the
// Down face does not move where the pointer is counted.
QPointF ButtonCaptionLabel::positionInControl(QPointF position) const
{
    return QPointF(position.x(), y() + position.y());
}

void ButtonCaptionLabel::paintEvent(QPaintEvent *event)
{
    if (CaptionText::handlesLine(this))
        m_text.paintCentredLabel(this);
    else
        QLabel::paintEvent(event);
}

} // namespace Wisplet
