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

// A scroller asks for both whenever it is resized (a prompt of pages pays a
// dozen layouts of its text for nothing: nothing here is laid out by them).
QSize PlainTextLabel::sizeHint() const
{
    return CaptionText::handles(this) ? size() : QLabel::sizeHint();
}

QSize PlainTextLabel::minimumSizeHint() const
{
    return CaptionText::handles(this) ? size() : QLabel::minimumSizeHint();
}

bool PlainTextLabel::event(QEvent *event)
{
    CaptionText::keepToLeadingEdge(this, event);
    return QLabel::event(event);
}

void PlainTextLabel::paintEvent(QPaintEvent *event)
{
    if (CaptionText::handles(this))
        m_text.paintLabel(this, event->rect());
    else
        QLabel::paintEvent(event);
}

} // namespace Wisplet
