// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonPart.h"
#include "framework/CaptionText.h"

#include <QLabel>
#include <QPointer>

namespace Wisplet {

/*! The caption of option \a index (lblOptCaption_i), beside its bullet. Its
    pointer reports go to the machine as they are, in its own coordinates;
    a press with the left button also gives the bullet the focus. It measures
    and draws its text from one layout (CaptionText), as the label would. */
class OptionCaption : public ButtonPart<QLabel>
{
public:
    OptionCaption(ButtonStateMachine *machine, int index, QWidget *bullet, QWidget *parent);

    /*! Takes \a text, laid out already (by the option group's measuring), for its own. */
    void adopt(CaptionText text) { m_text = std::move(text); }
    int heightForWidth(int width) const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPointer<QWidget> m_bullet;
    mutable CaptionText m_text;
};

} // namespace Wisplet
