// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "host/CharacterSource.h"

#include <QObject>
#include <memory>

namespace Wisplet {

/*! Tells a balloon that its character may have moved or gone, as the
    character's own window system events arrive: the widget and its
    ancestors for a host's widget, the window and its frames for another
    program's window. It says only that something happened; the balloon reads
    the character again to see what. Several events may come in one turn of
    the event loop: the receiver coalesces them. */
class CharacterWatch : public QObject
{
    Q_OBJECT
public:
    ~CharacterWatch() override;

    /*! A watch of the character \a sources point at, or null when that
        source has no events of its own (a server character, a host's own
        character object, a stored position): those are only polled. */
    static std::unique_ptr<CharacterWatch> create(const CharacterSource::Sources &sources);

    /*! True when the character is another program's window: nobody in this
        program can hide the balloon before moving it. */
    virtual bool belongsToAnotherProgram() const = 0;

Q_SIGNALS:
    /*! The character, or something that carries it, moved, resized,
        reparented or was shown. */
    void moved();
    /*! The character, or something that carries it, was hidden, unmapped or destroyed. */
    void lost();

protected:
    CharacterWatch() = default;
};

} // namespace Wisplet
