// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "host/CharacterWatch.h"

#include <QList>
#include <cstdint>

namespace Wisplet {

class X11Events;

/*! Watches another program's X11 window: StructureNotify on the window and on
    each ancestor below the root, since a window manager reparents the window
    into its frame and then moves the frame, not the window. Configure, map
    and reparent notifications report moved(), unmap and destroy lost(). The
    events come on a connection of the library's own, read when its socket
    has data: a still window costs nothing. */
class X11CharacterWatch : public CharacterWatch
{
    Q_OBJECT
public:
    explicit X11CharacterWatch(std::uint32_t window);
    ~X11CharacterWatch() override;

    bool belongsToAnotherProgram() const override { return true; }

private:
    friend class X11Events;
    void handle(std::uint8_t type);
    void watchChain();
    void unwatchChain();

    const std::uint32_t m_window;
    QList<std::uint32_t> m_chain;
};

} // namespace Wisplet
