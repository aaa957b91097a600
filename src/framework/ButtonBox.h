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
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Wisplet
