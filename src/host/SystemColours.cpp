// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/SystemColours.h"

#include <QApplication>
#include <QPalette>

namespace Wisplet {

// Turns a 32-bit colour setting into a QColor by one of two routes, chosen by the top bit. With
// the bit set, the low byte selects a role of the application palette; without it, the three low
// bytes are the channels themselves. The palette is read on each call, so a stored result does not
// follow a later palette change.
QColor toQColor(std::uint32_t value)
{
    if (value & 0x80000000u) {
        // System colours resolve through the application palette when drawn.
        const QPalette palette = QApplication::palette();
        // Bits 8 to 30 play no part: 0x8000000F selects 15, the button colour.
        switch (value & 0xFFu) {
        case 0: return palette.color(QPalette::Window);          // scroll bar
        case 1: return palette.color(QPalette::Window);          // desktop
        case 2: return palette.color(QPalette::Highlight);       // active caption
        case 3: return palette.color(QPalette::Inactive, QPalette::Highlight);
        case 4: return palette.color(QPalette::Window);          // menu
        case 5: return palette.color(QPalette::Base);            // window background
        case 6: return palette.color(QPalette::Shadow);          // window frame
        case 7: return palette.color(QPalette::Text);            // menu text
        case 8: return palette.color(QPalette::Text);            // window text
        case 9: return palette.color(QPalette::HighlightedText); // caption text
        case 12: return palette.color(QPalette::Window);         // application workspace
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);
        case 16: return palette.color(QPalette::Dark);
        case 17: return palette.color(QPalette::Disabled, QPalette::Text);
        case 18: return palette.color(QPalette::ButtonText);
        case 20: return palette.color(QPalette::Light);
        case 21: return palette.color(QPalette::Shadow);
        case 22: return palette.color(QPalette::Midlight);
        case 23: return palette.color(QPalette::ToolTipText);
        case 24: return palette.color(QPalette::ToolTipBase);
        // Indexes without a case, such as 10, 11, 19 or 25, get the window colour instead of
        // failing.
        default: return palette.color(QPalette::Window);
        }
    }
    // Red is the lowest byte, the reverse of QRgb: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace Wisplet
