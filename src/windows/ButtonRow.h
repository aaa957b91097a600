// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPoint>

// The row of picture buttons under a message, a form or a tip: buttons one
// face strip wide, ButtonGap apart, centred on the content column.
namespace Wisplet::ButtonRow {

/*! Width of a row of \a count buttons \a stripWidth wide; 0 without buttons. */
int width(int count, int stripWidth);

/*! The widest face that lets \a count buttons fit in \a room; at least 1. */
int widestFace(int count, int room);

/*! The buttons' top-left corners on the row at \a y, centred on a content
    column W wide (the W a row wider than the column has already raised). */
QList<QPoint> place(int count, int stripWidth, int W, int y);

} // namespace Wisplet::ButtonRow
