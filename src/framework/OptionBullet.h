// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/ButtonBox.h"

#include <QPixmap>

namespace Wisplet {

/*! The bullet of option \a index (pctOptPicture_i): takes the focus and the
    keys like a button box, and shows the face last copied into it. */
class OptionBullet : public ButtonBox
{
    Q_OBJECT
public:
    OptionBullet(ButtonStateMachine *machine, int index, QWidget *parent);

    /*! The face the bullet keeps and repaints from. */
    void setFace(const QPixmap &face);
    QPixmap face() const { return m_face; }

protected:
    /*! Up and Down between options, as between the choices of a list. */
    Qt::Orientation arrowAxis() const override { return Qt::Vertical; }
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_face;
};

} // namespace Wisplet
