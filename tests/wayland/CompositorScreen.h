// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

struct xcb_connection_t;

namespace WispletTest {

/*! The X display a nested compositor draws into and reads its input from
    (WISPLET_SCREEN_DISPLAY, which scripts/with-compositor.sh sets for weston):
    its root shows what the compositor drew, its fake input reaches the
    compositor as a user's hand would. */
class CompositorScreen
{
public:
    CompositorScreen();
    ~CompositorScreen();
    CompositorScreen(const CompositorScreen &) = delete;
    CompositorScreen &operator=(const CompositorScreen &) = delete;

    /*! Whether there is such a display (mutter runs headless, without one). */
    bool isOpen() const;
    /*! What the compositor shows, all of it. */
    QImage shot();
    /*! Presses and releases the key that types \a keysym (0xff0d is Return). */
    void tapKey(std::uint32_t keysym);

private:
    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    QRect m_rootArea;
};

/*! What X window \a window of the test's own display holds, as it hands it
    to the compositor: with its alpha channel where the window has one. */
QImage windowContent(std::uint32_t window);

/*! The bounding rectangle of the pixels of \a image that are exactly \a colour. */
QRect areaOf(const QImage &image, QRgb colour);

} // namespace WispletTest
