// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonFocusFrame.h"

#include <QPainter>

namespace Wisplet {

ButtonFocusFrame::ButtonFocusFrame(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ButtonFocusFrame::setDots(QList<QPoint> dots, const QColor &colour)
{
    m_dots = std::move(dots);
    m_colour = colour;
    update();
}

void ButtonFocusFrame::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ButtonFocusFrame::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    update();
}

void ButtonFocusFrame::paintEvent(QPaintEvent *)
{
    if (!m_marked)
        return;
    QPainter painter(this);
    for (const QPoint &dot : std::as_const(m_dots))
        painter.fillRect(QRect(dot, QSize(1, 1)), m_colour);
}

} // namespace Wisplet
