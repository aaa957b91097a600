// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/Character.h>

#include <cstdint>
#include <memory>

namespace Wisplet::CharacterSource {

// A server character has no width of its own; balloons take it to be this wide.
constexpr int ServerCharacterWidth = 128;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
};

struct Sources {
    std::shared_ptr<IAgentCharacter> server;   // wins when set
    std::shared_ptr<IAgentCtlCharacter> control;
    int manualLeft = 0;                         // used when neither object is set
    int manualTop = 0;
    int manualWidth = 0;
};

/*! Reads the character in order of precedence. \a withWidth false skips the
    width read (position checks need only left and top). Any failure of a
    source, whatever it throws, comes out as Wisplet::Error. */
Rect read(const Sources &sources, bool withWidth = true);

} // namespace Wisplet::CharacterSource

class QWindow;

namespace Wisplet {
/*! The host's top-level window that holds the character of \a sources, when
    that character is a WidgetCharacter of a live widget or window; null for
    the server's character, a position set by hand, another program's window
    and any other source. */
QWindow *hostWindowOf(const CharacterSource::Sources &sources);
} // namespace Wisplet
