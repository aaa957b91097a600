// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

class QScreen;

namespace Wisplet::Units {

/*! Twips per pixel of a screen, per axis: 1440 / logical DPI (15 at 96 DPI).
    A null screen (no display) counts as 96 DPI. */
double twipsPerPixelX(const QScreen *screen);
double twipsPerPixelY(const QScreen *screen);
/*! Of the primary screen. */
double twipsPerPixelX();
double twipsPerPixelY();

} // namespace Wisplet::Units
