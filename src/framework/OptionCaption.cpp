// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/OptionCaption.h"

#include <QMouseEvent>

namespace Wisplet {

OptionCaption::OptionCaption(ButtonStateMachine *machine, int index, QWidget *bullet, QWidget *parent)
    : ButtonPart<QLabel>(machine, index, parent)
    , m_bullet(bullet)
{
}

void OptionCaption::mousePressEvent(QMouseEvent *event)
{
    ButtonPart<QLabel>::mousePressEvent(event);
    // With Alt held this focus change is itself the press that chooses the option.
    if (event->button() == Qt::LeftButton && m_bullet)
        m_bullet->setFocus(Qt::MouseFocusReason);
}

int OptionCaption::heightForWidth(int width) const
{
    return CaptionText::handles(this) ? m_text.labelHeight(this, width) : ButtonPart<QLabel>::heightForWidth(width);
}

bool OptionCaption::event(QEvent *event)
{
    CaptionText::keepToLeadingEdge(this, event);
    return ButtonPart<QLabel>::event(event);
}

// The label's own paint lays the text out again every time, and takes the
// clipped path whenever a glyph reaches past the label's edge.
void OptionCaption::paintEvent(QPaintEvent *event)
{
    if (CaptionText::handles(this))
        m_text.paintLabel(this, event->rect());
    else
        ButtonPart<QLabel>::paintEvent(event);
}

} // namespace Wisplet
