// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/OptionCaption.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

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

bool OptionCaption::underlinesKeys() const
{
    QStyleOption option;
    option.initFrom(this);
    return style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this);
}

int OptionCaption::heightForWidth(int width) const
{
    if (!CaptionText::handles(text()) || textFormat() != Qt::PlainText || !wordWrap() || margin() != 0
        || contentsMargins() != QMargins())
        return ButtonPart<QLabel>::heightForWidth(width);
    return m_text.height(text(), font(), this, width, buddy() != nullptr, underlinesKeys());
}

// The label's own paint lays the text out again every time, and takes the
// clipped path whenever a glyph reaches past the label's edge.
void OptionCaption::paintEvent(QPaintEvent *event)
{
    if (!CaptionText::handles(text()) || textFormat() != Qt::PlainText || !wordWrap() || margin() != 0
        || contentsMargins() != QMargins() || frameShape() != QFrame::NoFrame) {
        ButtonPart<QLabel>::paintEvent(event);
        return;
    }
    m_text.height(text(), font(), this, width(), buddy() != nullptr, underlinesKeys());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    m_text.draw(&painter);
}

} // namespace Wisplet
