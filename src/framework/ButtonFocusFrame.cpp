// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "framework/ButtonFocusFrame.h"

#include "framework/ButtonMetrics.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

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
    // An invalid size makes paintEvent() draw the list, so an outline set earlier gives way to
    // these dots.
    m_outline = QSize();
    m_colour = colour;
    update();
}

void ButtonFocusFrame::setDottedOutline(QSize size, const QColor &colour)
{
    // While an outline is in use the list stays empty, so dots() returns nothing even though
    // paintEvent() draws dots.
    m_dots.clear();
    m_outline = size;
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

void ButtonFocusFrame::paintEvent(QPaintEvent *event)
{
    if (!m_marked)
        return;
    // The outline's dots are worked out afresh at each paint, only for the rectangle being
    // repainted, so a very tall frame costs no more than its exposed part. A list set by setDots()
    // is drawn whole.
    const QList<QPoint> dots = m_outline.isValid() ? ButtonMetrics::dottedOutline(m_outline, event->rect()) : m_dots;
    // One pass of single-pixel points: a cosmetic pen without antialiasing
    // sets exactly the pixel at each dot.
    QPainter painter(this);
    painter.setPen(QPen(m_colour, 0));
    painter.drawPoints(dots.constData(), int(dots.size()));
}

} // namespace Wisplet
