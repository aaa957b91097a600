// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "CharacterWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

// A wisp: a round head over a flame-like tail.
QPainterPath bodyPath()
{
    QPainterPath body;
    body.moveTo(48, 108);
    body.cubicTo(20, 96, 12, 70, 18, 50);
    body.arcTo(QRectF(14, 6, 68, 68), 200, -220);
    body.cubicTo(86, 72, 78, 96, 48, 108);
    return body;
}

} // namespace

CharacterWindow::CharacterWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("character"));
    setWindowTitle(tr("Wisplet character"));
    setFixedSize(96, 112);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::OpenHandCursor);
    // Without a compositor the translucent corners would show black.
    QPainterPathStroker outline;
    outline.setWidth(4);
    const QPainterPath body = bodyPath();
    const QPainterPath shape = body.united(outline.createStroke(body));
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath body = bodyPath();
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(130, 200, 255));
    fill.setColorAt(1, QColor(40, 110, 220));
    p.setPen(QPen(QColor(20, 60, 140), 2));
    p.setBrush(fill);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(36, 40), 8, 10);
    p.drawEllipse(QPointF(60, 40), 8, 10);
    p.setBrush(QColor(20, 30, 60));
    p.drawEllipse(QPointF(38, 42), 4, 5);
    p.drawEllipse(QPointF(62, 42), 4, 5);
    p.setPen(QPen(QColor(20, 30, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(36, 50, 24, 16), 200 * 16, 140 * 16);
}

void CharacterWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // We drag ourselves rather than hand the drag to the window manager:
    // its drag ends without a release here, and a host that hides its
    // balloon meanwhile must know when the move is over.
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - pos();
    setCursor(Qt::ClosedHandCursor);
    Q_EMIT moveStarted();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_grabOffset);
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    Q_EMIT moveFinished();
}
