// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/CaptionText.h"

#include <QLabel>

namespace Wisplet {

/*! A label that measures and draws its plain, word-wrapping text from one
    layout (CaptionText): shaped when it is measured, not again in every
    paint. Any other kind of content it shows as QLabel does. Its window
    places it (by heightForWidth), never a layout: its size hints are its
    size, where QLabel's wrap the whole text at several widths to find one.
    A label aligned to its leading edge keeps to it when its direction
    changes: the left edge left to right, the right edge right to left,
    whichever way its own text runs. */
class PlainTextLabel : public QLabel
{
public:
    explicit PlainTextLabel(QWidget *parent = nullptr);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    mutable CaptionText m_text;
};

} // namespace Wisplet
