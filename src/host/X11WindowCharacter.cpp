// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include <Wisplet/Character.h>

#include <Wisplet/Error.h>

#include "core/Conversions.h"
#include "host/WindowSystem.h"

#include <QRect>

#include <cstdlib>
#include <memory>
#include "host/XcbReply.h"

#include <xcb/xcb.h>

namespace Wisplet {

namespace {
template<typename T>
using Reply = XcbReply<T>;

// One connection of our own, so the source also works when the host's Qt
// does not run on xcb (offscreen tests, tools).
xcb_connection_t *connection()
{
    // The initialiser runs once, so a failed connection is remembered as null and not tried again.
    static xcb_connection_t *c = [] {
        xcb_connection_t *conn = xcb_connect(nullptr, nullptr);
        // xcb_connect() reports failure through an error state, not a null pointer, and even a
        // failed connection has to be released.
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

namespace {
// The window as the user sees it: the frame a window manager put around it.
// A manager says how far its frame reaches past the client in
// _NET_FRAME_EXTENTS; where it does not, the frame is the client's ancestor
// just below the root. A window straight under the root has no frame.
QRect frameOf(xcb_connection_t *c, xcb_window_t window, xcb_window_t root, const QRect &client)
{
    // Asked for once: the name's atom lives as long as the server.
    static const xcb_atom_t frameExtents = [c] {
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, false, 18, "_NET_FRAME_EXTENTS"), nullptr));
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    if (frameExtents != XCB_ATOM_NONE) {
        const auto cookie = xcb_get_property(c, false, window, frameExtents, XCB_ATOM_CARDINAL, 0, 4);
        const Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(c, cookie, nullptr));
        if (extents && extents->format == 32 && xcb_get_property_value_length(extents.get()) == 16) {
            const auto *e = static_cast<const std::uint32_t *>(xcb_get_property_value(extents.get()));
            return WindowSystem::withFrameExtents(client, {int(e[0]), int(e[1]), int(e[2]), int(e[3])});
        }
    }
    xcb_window_t child = window;
    for (int depth = 0; depth < 64; ++depth) {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, child), nullptr));
        if (!tree)
            return client;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        child = tree->parent;
    }
    if (child == window)
        return client;
    const auto geometryCookie = xcb_get_geometry(c, child);
    const auto originCookie = xcb_translate_coordinates(c, child, root, 0, 0);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(c, originCookie, nullptr));
    if (!geometry || !origin)
        return client;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}
} // namespace

X11WindowCharacterPrivate::Geometry X11WindowCharacterPrivate::geometry() const
{
    xcb_connection_t *c = connection();
    if (!c)
        throw Error::withDetail(Error::ObjectNotSet, QStringLiteral("no X11 display"));
    // All three requests go out together: one round trip for the client window.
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
    const QRect client(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    const QRect frame = attributes->override_redirect ? client : frameOf(c, window, root, client);
    // The X server counts device pixels; placement works in logical ones.
    const QRect logical = WindowSystem::fromNativePixels(QRect(frame.topLeft(), QSize(frame.width(), 1)));
    return Geometry{logical.left(), logical.top(), logical.width()};
}

X11WindowCharacter::X11WindowCharacter(std::uint32_t windowId)
    : d(std::make_unique<X11WindowCharacterPrivate>())
{
    d->window = windowId;
}

X11WindowCharacter::~X11WindowCharacter() = default;

// Left, Top and Width each query anew, so values read in sequence can straddle a move.
std::int16_t X11WindowCharacter::Left() const { return Conversions::toInt16(d->geometry().left); }
std::int16_t X11WindowCharacter::Top() const { return Conversions::toInt16(d->geometry().top); }
std::int16_t X11WindowCharacter::Width() const { return Conversions::toInt16(d->geometry().width); }

std::uint32_t X11WindowCharacter::windowId() const
{
    return d->window;
}

} // namespace Wisplet
