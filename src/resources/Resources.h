// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// The pictures built into the library, compiled in from src/resources/
// (drawn by scripts/draw-resources).

#include <QImage>
#include <QPixmap>

namespace Wisplet::Resources {

/*! Built-in bitmap \a id: 101 the button face strip (67 x 66), 102 the option
    bullet strip (12 x 48), 103 the suggest bulb on mask blue (18 x 27).
    A null pixmap for any other id. Needs a QGuiApplication. */
QPixmap bitmap(int id);

/*! The same bitmaps as images, exact pixels, usable without a GUI application. */
QImage bitmapImage(int id);

/*! Built-in message icon \a id, 32 x 32 with alpha: 11 critical, 12 question,
    13 exclamation, 14 information. A null pixmap for any other id. */
QPixmap icon(int id);

/*! The 31 x 29 picture that marks the control on a design surface. */
QPixmap controlMarker();

} // namespace Wisplet::Resources
