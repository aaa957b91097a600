// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include "host/CharacterSource.h"

#include <QFont>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <cstdint>

namespace Wisplet {

/*! The shared appearance and behaviour settings as the balloon windows read
    them: plain values, taken when a window initialises (and, for the move
    settings, when it is placed or dragged). Colours are 0x00BBGGRR or system colours. */
struct BalloonSettings {
    std::int32_t balloonWidth = 0;
    QFont font;
    QPixmap buttonPicture;
    QPixmap optionPicture;
    QPixmap iconPicture;
    QPixmap suggestPicture;
    QPixmap linkMouseIcon;
    std::uint32_t foreColor = 0;
    std::uint32_t backColor = 0;
    std::uint32_t lineColor = 0;
    std::uint32_t borderColor = 0;
    std::uint32_t maskColor = 0;
    std::uint32_t textBoxBColor = 0;
    bool userMove = false;
    bool borderFocus = false;
    QString buttonsCaptions;
    std::int32_t moveStyle = 0;
    std::int16_t distanceX = 0;
    std::int16_t distanceY = 0;
};

/*! How tips and the bulb meet users of the keyboard and of screen readers,
    as the host set it for the process (not stored with the settings). */
struct AccessOptions {
    /*! The key that moves the focus into a tip or the bulb and back; empty: none. */
    QKeySequence visitKey{Qt::Key_F6};
    /*! A time-out stands still while the pointer is over the balloon or it holds the focus. */
    bool timeOutsWait = true;
    /*! A tip with a time-out shows a bar that drains along its lower edge. */
    bool countdownShown = false;
};

/*! What the windows need from the layer that owns the shared state. The
    control installs the one implementation; the windows only read through it,
    and report up by their own signals. */
class WindowContext
{
public:
    virtual ~WindowContext();

    virtual BalloonSettings settings() const = 0;
    /*! The character the visible balloon points at, as the entry point stored it. */
    virtual CharacterSource::Sources character() const = 0;
    virtual AccessOptions accessOptions() const = 0;

    /*! The installed context; the control installs it before any window exists. */
    static const WindowContext &current();
    static void install(const WindowContext *context);
};

} // namespace Wisplet
