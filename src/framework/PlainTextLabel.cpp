// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/PlainTextLabel.h"

namespace Wisplet {

PlainTextLabel::PlainTextLabel(QWidget *parent)
    : QLabel(parent)
{
}

int PlainTextLabel::heightForWidth(int width) const
{
    return CaptionText::handles(this) ? m_text.labelHeight(this, width) : QLabel::heightForWidth(width);
}

void PlainTextLabel::paintEvent(QPaintEvent *event)
{
    if (CaptionText::handles(this))
        m_text.paintLabel(this, event->rect());
    else
        QLabel::paintEvent(event);
}

} // namespace Wisplet
