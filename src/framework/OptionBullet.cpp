// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/OptionBullet.h"

#include <QPainter>

namespace Wisplet {

// A button box that paints the pixmap last copied into it at its top-left corner, unscaled;
// setFace() stores the picture and schedules the repaint.
OptionBullet::OptionBullet(ButtonStateMachine *machine, int index, QWidget *parent)
    : ButtonBox(machine, index, parent)
{
}

void OptionBullet::setFace(const QPixmap &face)
{
    m_face = face;
    update();
}

void OptionBullet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

} // namespace Wisplet
