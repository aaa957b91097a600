// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "framework/Outline.h"

// The margins every balloon window lays its content out with, in pixels:
// the content column starts right of the left tail's room and is W wide.
// Keep in step with tst_MessageLayout, tst_FormLayout and tst_TipLayout:
// these numbers are in their expected values.
namespace Wisplet::ContentMargins {

constexpr int TextLeft = 26;           // left edge of the content column
constexpr int TopMargin = 7;           // first row, and the icon's top
constexpr int RowGap = 5;              // below each row
constexpr int ButtonGap = 5;           // between two buttons of a row
constexpr int BesideIconGap = 5;       // between the icon and the title
constexpr int SeparatorGap = 6;        // the separator's row
constexpr int BodyAboveCursor = 27;    // body height H = final cursor - 27
// The window is (W + 55) x (H + 45): the outline's room for the tails.
using Outline::WindowExtraWidth;
using Outline::WindowExtraHeight;

} // namespace Wisplet::ContentMargins
