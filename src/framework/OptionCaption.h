// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonPart.h"

#include <QLabel>
#include <QPointer>

namespace Wisplet {

/*! The caption of option \a index (lblOptCaption_i), beside its bullet. Its
    pointer reports go to the machine as they are, in its own coordinates;
    a press with the left button also gives the bullet the focus. */
class OptionCaption : public ButtonPart<QLabel>
{
public:
    OptionCaption(ButtonStateMachine *machine, int index, QWidget *bullet, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_bullet;
};

} // namespace Wisplet
