// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QWidget>

namespace Wisplet {

/*! Single-pixel dots over a button's image and caption, shown while the
    button has the focus. Lets every mouse event through to the button. */
class ButtonFocusFrame : public QWidget
{
public:
    explicit ButtonFocusFrame(QWidget *parent);

    void setDots(QList<QPoint> dots, const QColor &colour);
    /*! Dots on every other pixel of the frame's own outline, \a size
        (ButtonMetrics::dottedOutline()), only those painted counted. */
    void setDottedOutline(QSize size, const QColor &colour);
    void setColour(const QColor &colour);
    /*! Whether the dots are drawn (default true). A frame that stays shown and
        is marked and unmarked changes no widget's visibility, so the focus
        moving asks for no layout. */
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    QList<QPoint> dots() const { return m_dots; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPoint> m_dots;
    QSize m_outline;   // valid: the dots are its dotted outline
    QColor m_colour;
    bool m_marked = true;
};

} // namespace Wisplet
