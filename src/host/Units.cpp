// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace Wisplet::Units {

namespace {
// Derives the twips that one pixel spans on a screen axis from the logical DPI, with one helper
// behind the four public functions.
constexpr double TwipsPerInch = 1440.0;
constexpr double DefaultDpi = 96.0;

double twipsPerPixel(const QScreen *screen, bool horizontal)
{
    // Before the application object exists the screen stays null, which selects the default DPI
    // below.
    if (!screen && qGuiApp)
        screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : DefaultDpi;
    // The check keeps the divisor positive; 144 DPI gives 10 twips.
    return TwipsPerInch / (dpi > 0 ? dpi : DefaultDpi);
}
} // namespace

double twipsPerPixelX(const QScreen *screen) { return twipsPerPixel(screen, true); }
double twipsPerPixelY(const QScreen *screen) { return twipsPerPixel(screen, false); }
double twipsPerPixelX() { return twipsPerPixel(nullptr, true); }
double twipsPerPixelY() { return twipsPerPixel(nullptr, false); }

} // namespace Wisplet::Units
