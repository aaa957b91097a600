// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonStateMachine.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

namespace Wisplet {

/*! A widget of picture control \a index (its box, or the caption inside it)
    that reports the pointer to the state machine: moves, presses, releases
    and the platform's click (press and release on this widget, released
    over it). Built for QWidget and QLabel. */
template<typename Base>
class ButtonPart : public Base
{
public:
    ButtonPart(ButtonStateMachine *machine, int index, QWidget *parent);

protected:
    /*! Where a move at \a position, in this widget's coordinates, counts in
        the control's. The same point by default. */
    virtual QPointF positionInControl(QPointF position) const { return position; }

    ButtonStateMachine *machine() const { return m_machine; }
    int index() const { return m_index; }

    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<ButtonStateMachine> m_machine;
    const int m_index;
    bool m_clickArmed = false;
};

extern template class ButtonPart<QWidget>;
extern template class ButtonPart<QLabel>;

} // namespace Wisplet
