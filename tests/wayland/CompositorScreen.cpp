// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "CompositorScreen.h"

#include "onscreen/OnScreenSupport.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace WispletTest {

// Reads pixels back from X servers, so that a test can compare what was really drawn, and sends
// key taps to the compositor's display. The constructor opens one connection and notes the root
// window and its size; shot() and tapKey() reuse these until the destructor disconnects. Without
// the variable or a working display the connection stays null, which isOpen() reports and shot()
// answers with a null image. windowContent() stands apart and opens a connection of its own to the
// default display on each call.
CompositorScreen::CompositorScreen()
{
    const QByteArray name = qgetenv("WISPLET_SCREEN_DISPLAY");
    if (name.isEmpty())
        return;
    m_connection = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(m_connection)) {
        // xcb_connect() returns an object even when it fails, and that object still has to be
        // released. The null pointer is then the one sign that no display is open.
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_root = screen->root;
    m_rootArea = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

CompositorScreen::~CompositorScreen()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool CompositorScreen::isOpen() const
{
    return m_connection != nullptr;
}

QImage CompositorScreen::shot()
{
    if (!m_connection)
        return QImage();
    const auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                      std::uint16_t(m_rootArea.width()), std::uint16_t(m_rootArea.height()), ~0u);
    xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    if (!reply)
        return QImage();
    // Xvfb at depth 24 keeps each pixel in 32 bits, as Format_RGB32 does.
    const QImage view(xcb_get_image_data(reply), m_rootArea.width(), m_rootArea.height(), m_rootArea.width() * 4,
                      QImage::Format_RGB32);
    // The view only borrows the reply's bytes, so the deep copy has to be made before the reply is
    // freed.
    QImage copy = view.copy();
    std::free(reply);
    return copy;
}

void CompositorScreen::tapKey(std::uint32_t keysym)
{
    WispletTest::tapKey(m_connection, keysym);
}

QImage windowContent(std::uint32_t window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QImage copy;
    if (!xcb_connection_has_error(c)) {
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        if (geometry) {
            const auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                              geometry->height, ~0u);
            if (xcb_get_image_reply_t *reply = xcb_get_image_reply(c, cookie, nullptr)) {
                // Only a window of depth 32 carries alpha; at other depths the fourth byte is
                // padding, which Format_RGB32 ignores.
                const QImage view(xcb_get_image_data(reply), geometry->width, geometry->height, geometry->width * 4,
                                  reply->depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
                copy = view.copy();
                std::free(reply);
            }
            std::free(geometry);
        }
    }
    xcb_disconnect(c);
    return copy;
}

QRect areaOf(const QImage &image, QRgb colour)
{
    QRect area;
    // Alpha is forced on both sides, so 0xff00ff also matches a pixel stored as 0xffff00ff.
    // Without a match the result is a null rectangle, whose top left is (0, 0).
    const QRgb wanted = colour | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000u) == wanted)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace WispletTest
