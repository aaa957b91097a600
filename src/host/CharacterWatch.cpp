// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/CharacterWatch.h"

#include "host/WidgetCharacterWatch.h"
#include "host/X11CharacterWatch.h"

namespace Wisplet {

CharacterWatch::~CharacterWatch() = default;

std::unique_ptr<CharacterWatch> CharacterWatch::create(const CharacterSource::Sources &sources)
{
    // The server's character wins over the others (as a read takes it) and has no events.
    if (sources.server || !sources.control)
        return nullptr;
    if (const auto *widget = dynamic_cast<const WidgetCharacter *>(sources.control.get()))
        return std::make_unique<WidgetCharacterWatch>(widget->followed());
    if (const auto *window = dynamic_cast<const X11WindowCharacter *>(sources.control.get()))
        return std::make_unique<X11CharacterWatch>(window->windowId());
    return nullptr;
}

} // namespace Wisplet
