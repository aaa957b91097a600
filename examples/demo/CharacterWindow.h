// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QWidget>

// A small drawn character in a window of its own that the user drags around;
// balloons point at it and follow it.
class CharacterWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CharacterWindow(QWidget *parent = nullptr);

Q_SIGNALS:
    // Around a drag by the user, for a host that hides its balloon meanwhile.
    void moveStarted();
    void moveFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_grabOffset;
    bool m_dragging = false;
};
