// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Wisplet/wisplet_export.h>

#include <cstdint>
#include <memory>

class QObject;
class QWidget;
class QWindow;

namespace Wisplet {

class CharacterWatch;

class WidgetCharacterPrivate;
class X11WindowCharacterPrivate;

/*! \brief The control's character (the oAgent argument): left, top and width in screen pixels.
    A read that fails throws Wisplet::Error. */
class WISPLET_EXPORT IAgentCtlCharacter
{
public:
    virtual ~IAgentCtlCharacter() = default;
    /*! \brief Screen x of the character's left edge, in pixels. */
    virtual std::int16_t Left() const = 0;
    /*! \brief Screen y of the character's top edge, in pixels. */
    virtual std::int16_t Top() const = 0;
    /*! \brief The character's width in pixels. */
    virtual std::int16_t Width() const = 0;
};

/*! \brief The server's character (the oAgentSvr argument): its top-left corner in screen pixels.
    Balloons take it to be 128 pixels wide. A read that fails throws Wisplet::Error. */
class WISPLET_EXPORT IAgentCharacter
{
public:
    virtual ~IAgentCharacter() = default;
    /*! \brief Writes the character's top-left corner, in screen pixels, to \a left and \a top. */
    virtual void GetPosition(std::int32_t &left, std::int32_t &top) const = 0;
};

/*! \brief A character that is a widget or window of the host: balloons point at its frame.

    Reading a widget or window that has been destroyed, or that is hidden,
    throws Wisplet::Error (91); a coordinate beyond 16 bits throws Error (6). */
class WISPLET_EXPORT WidgetCharacter : public IAgentCtlCharacter
{
public:
    /*! \brief Follows \a widget: a top-level one by its geometry, a child mapped to the screen. */
    explicit WidgetCharacter(QWidget *widget);
    /*! \brief Follows \a window by its geometry. */
    explicit WidgetCharacter(QWindow *window);
    ~WidgetCharacter() override;   // out of line: WidgetCharacterPrivate is complete only in Character.cpp
    WidgetCharacter(const WidgetCharacter &) = delete;
    WidgetCharacter &operator=(const WidgetCharacter &) = delete;
    /*! \brief Left edge of the frame, read now; throws as the class says. */
    std::int16_t Left() const override;
    /*! \brief Top edge of the frame, read now; throws as the class says. */
    std::int16_t Top() const override;
    /*! \brief Width of the frame, read now; throws as the class says. */
    std::int16_t Width() const override;

private:
    friend class CharacterWatch;
    // The widget or window followed, null once it is destroyed.
    QObject *followed() const;
    std::unique_ptr<WidgetCharacterPrivate> const d;
};

/*! \brief Any X11 window, by its id, as a character (used by the command-line tool).

    The character is the window as the user sees it: with the frame a window
    manager put around it (its _NET_FRAME_EXTENTS, or the ancestor just below
    the root where the manager does not set them). A window without a frame
    (override-redirect, or no manager) is read as it is.

    Reading a window that is gone or unmapped, or without an X11 display,
    throws Wisplet::Error (91); a coordinate beyond 16 bits throws Error (6). */
class WISPLET_EXPORT X11WindowCharacter : public IAgentCtlCharacter
{
public:
    /*! \brief Follows the X11 window \a windowId; nothing is read until the first call. */
    explicit X11WindowCharacter(std::uint32_t windowId);
    ~X11WindowCharacter() override;   // out of line: X11WindowCharacterPrivate is complete only in its .cpp
    X11WindowCharacter(const X11WindowCharacter &) = delete;
    X11WindowCharacter &operator=(const X11WindowCharacter &) = delete;
    /*! \brief Left edge of the window's frame in logical pixels, a few round trips to the X server; throws as the class says. */
    std::int16_t Left() const override;
    /*! \brief Top edge of the window's frame in logical pixels, read as Left() is. */
    std::int16_t Top() const override;
    /*! \brief Width of the window's frame in logical pixels, read as Left() is. */
    std::int16_t Width() const override;
    /*! \brief The X11 window followed, as given. */
    std::uint32_t windowId() const;

private:
    std::unique_ptr<X11WindowCharacterPrivate> const d;
};

} // namespace Wisplet
