// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonPart.h"

#include <QWidget>

namespace Wisplet {

/*! The box of picture control \a index (pctBoton_i): the widget that takes
    the focus and the keys, and holds the strip image and the caption. */
class ButtonBox : public ButtonPart<QWidget>
{
    Q_OBJECT
public:
    ButtonBox(ButtonStateMachine *machine, int index, QWidget *parent);

    /*! What a click on the control does, through the machine's activation
        (a screen reader's press action comes here). */
    void activate();

protected:
    /*! The arrow keys that move the focus along the group: Left and Right
        between buttons, as in a dialog's button row. */
    virtual Qt::Orientation arrowAxis() const { return Qt::Horizontal; }

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool moveFocusByArrow(int key);
};

} // namespace Wisplet
