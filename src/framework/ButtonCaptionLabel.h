// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonPart.h"
#include "framework/CaptionText.h"

#include <QLabel>

namespace Wisplet {

/*! The caption of picture control \a index (lblBoton_i), a child of its box;
    its pointer reports count in the box's coordinates. Its one line is laid
    out once and drawn from that layout at every paint. */
class ButtonCaptionLabel : public ButtonPart<QLabel>
{
public:
    ButtonCaptionLabel(ButtonStateMachine *machine, int index, QWidget *parent);

protected:
    QPointF positionInControl(QPointF position) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    CaptionText m_text;
};

} // namespace Wisplet
