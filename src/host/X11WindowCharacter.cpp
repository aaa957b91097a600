// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Character.h>

#include <Wisplet/Error.h>

#include "core/Conversions.h"
#include "host/WindowSystem.h"

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace Wisplet {

namespace {
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// One connection of our own, so the source also works when the host's Qt
// does not run on xcb (offscreen tests, tools).
xcb_connection_t *connection()
{
    static xcb_connection_t *c = [] {
        xcb_connection_t *conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn)) {
            xcb_disconnect(conn);
            return static_cast<xcb_connection_t *>(nullptr);
        }
        return conn;
    }();
    return c;
}
} // namespace

class X11WindowCharacterPrivate
{
public:
    struct Geometry {
        int left, top, width;
    };
    Geometry geometry() const;

    xcb_window_t window = XCB_WINDOW_NONE;
};

X11WindowCharacterPrivate::Geometry X11WindowCharacterPrivate::geometry() const
{
    xcb_connection_t *c = connection();
    if (!c)
        throw Error::withDetail(Error::ObjectNotSet, QStringLiteral("no X11 display"));
    // All three requests go out together: one round trip per read.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto attributesCookie = xcb_get_window_attributes(c, window);
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto originCookie = xcb_translate_coordinates(c, window, root, 0, 0);
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(c, originCookie, nullptr));
    if (!geometry || !origin)
        throw Error::withDetail(Error::ObjectNotSet, QStringLiteral("the character window is gone"));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        throw Error::withDetail(Error::ObjectNotSet, QStringLiteral("the character window is not mapped"));
    // The X server counts device pixels; placement works in logical ones.
    const QRect logical = WindowSystem::fromNativePixels(QRect(origin->dst_x, origin->dst_y, geometry->width, 1));
    return Geometry{logical.left(), logical.top(), logical.width()};
}

X11WindowCharacter::X11WindowCharacter(std::uint32_t windowId)
    : d(std::make_unique<X11WindowCharacterPrivate>())
{
    d->window = windowId;
}

X11WindowCharacter::~X11WindowCharacter() = default;

std::int16_t X11WindowCharacter::Left() const { return Conversions::toInt16(d->geometry().left); }
std::int16_t X11WindowCharacter::Top() const { return Conversions::toInt16(d->geometry().top); }
std::int16_t X11WindowCharacter::Width() const { return Conversions::toInt16(d->geometry().width); }

std::uint32_t X11WindowCharacter::windowId() const
{
    return d->window;
}

} // namespace Wisplet
