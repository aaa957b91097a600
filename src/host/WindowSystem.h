// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <optional>

#include "host/CharacterSource.h"

class QWidget;
class QWindow;

// The few window-system services the balloons need beyond ordinary widgets.
namespace Wisplet::WindowSystem {

/*! The kind of window system the application runs on, as far as balloons care. */
enum class Session {
    X11,        // an X server with an ordinary window manager: windows go where they are put
    XWayland,   // X11 clients of a Wayland compositor, which may honour X11 positions
    Wayland,    // a native Wayland client: no screen coordinates, popups relative to a parent
    Other,      // offscreen, minimal, ...
};

/*! The session of Qt platform \a platformName whose screens are called
    \a screenNames: XWayland names its outputs "XWAYLAND0", "XWAYLAND1", ... */
Session sessionOf(const QString &platformName, const QStringList &screenNames);
/*! The application's own session. */
Session session();

/*! Window flags of a balloon: no frame, above normal windows, no task-bar entry.
    On XWayland and Wayland the window also gets an alpha channel, where the
    compositor draws the shape's outside transparent: a bounding shape alone
    leaves it black there. On XWayland it is a dialog, not a utility window:
    a compositor maps a utility window whose parent it does not know where it
    likes, and may never draw it or give it the keyboard. On Wayland it is a
    popup of the host's window (attachToHost()). */
void makeTopMost(QWidget *window);

/*! Whether a balloon can point at a character that is not one of the host's
    own windows (another program's window, a screen point): not on Wayland,
    where no client learns or chooses screen positions. */
bool placesAtScreenPositions();

/*! Throws Wisplet::Error (5, with the reason as its detail) when a balloon
    cannot point at the character of \a sources in this session: on Wayland
    anything but a widget or window of the host itself. */
void requireReachable(const CharacterSource::Sources &sources);

/*! Makes \a window modal for the application: on Wayland through
    PopupKeyboard, which also gives it the keys; elsewhere through Qt. */
void makeModal(QWidget *window);

/*! On Wayland, makes \a window a popup of \a host (the top-level window
    that holds the character) before it is shown: the compositor then places
    it relative to \a host, in the coordinates the host's widgets map to.
    Does nothing elsewhere, or when \a host is null. */
void attachToHost(QWidget *window, QWindow *host);

/*! What a top-level window is to the window manager and to task lists. */
enum class Role {
    Dialog,         // takes the focus while it waits for an answer: balloons, About
    Notification,   // appears while the user works elsewhere and leaves the focus: tip, bulb
};

/*! Keeps \a window out of task bars and pagers (_NET_WM_STATE_SKIP_TASKBAR,
    _NET_WM_STATE_SKIP_PAGER) and gives it the window type of \a role, from
    its first map on and again before every later one (a window manager drops
    the state of a window it unmaps). No effect off X11. */
void setRole(QWidget *window, Role role);

/*! The _NET_WM_WINDOW_TYPE atoms written for \a role, most wanted first. */
QList<QByteArray> windowTypeNames(Role role);

/*! Shows \a window without taking activation from the window that has it
    (tips and the suggest bulb appear while the user works elsewhere). On
    XWayland the window is left unmanaged (override-redirect). */
void showWithoutActivating(QWidget *window);

/*! Shapes \a window to \a logical (window coordinates, logical pixels) down
    to the device pixel: the window shows exactly toDevicePixels(\a logical,
    its device pixel ratio), the device pixels that whole-pixel fills of the
    same logical pixels cover (the balloon border is drawn so). mask()
    reports \a logical. On X11 the shape is set in device pixels, and again
    whenever the window is shown or changes screen; elsewhere it is
    QWidget::setMask(). */
void setShape(QWidget *window, const QRegion &logical);

/*! Resizes \a window so that the window system keeps its size to the device
    pixel. Shaped windows use it: a shape reaches the last column and row. */
void setSize(QWidget *window, const QSize &size);

/*! The device pixel a logical edge at \a logical falls on at \a ratio:
    logical x ratio, rounded as qRound() rounds. A logical pixel x covers the
    device pixels from toDevicePixels(x) up to toDevicePixels(x + 1), so
    rectangles that share an edge share it in device pixels too. It is the
    rule of the native window geometry and of QPainter's fills. */
int toDevicePixels(int logical, qreal ratio);
/*! \a logical with each edge mapped by toDevicePixels(int, qreal). */
QRect toDevicePixels(const QRect &logical, qreal ratio);
/*! The union of the mapped rectangles: no seam between neighbours. */
QRegion toDevicePixels(const QRegion &logical, qreal ratio);

/*! Moves \a window to \a at. A Wayland popup that is up is put up again
    there: Qt 6.4 does not reposition a popup once it is mapped. (On XWayland
    weston ignores the moves of a mapped window it manages, and maps one
    again where it stood before: mapping it again would not help there.) */
void moveTo(QWidget *window, const QPoint &at);

/*! Moves a window beyond the top-left corner of the screen, keeping its size;
    on X11 it also shows nothing until moveTo() places it again, in case a
    window manager pulls it back on screen. */
void moveOffScreen(QWidget *window);

/*! Where the window system really has \a window's top-left corner (logical
    pixels), asked of the X server: a window manager may have moved it from
    where the window asked to be. Empty off X11 and before the window exists. */
std::optional<QPoint> positionOnScreen(const QWidget *window);

/*! How far a window manager's frame reaches past its client window on each
    side, as _NET_FRAME_EXTENTS gives it (window-system pixels). */
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};
/*! The frame around \a client that reaches \a extents past it. */
QRect withFrameExtents(const QRect &client, const FrameExtents &extents);

/*! Lets the window system drag \a window while the button is held; false where
    the platform refuses (the caller then moves the window itself). */
bool startSystemMove(QWidget *window);

/*! Whether a mouse button is held now, as the window system sees it: also
    while the window manager drags a window, when the application itself
    sees no button events. */
bool pointerButtonHeld();

/*! The available geometry of the screen that holds \a point (the primary
    screen when none does). */
QRect availableGeometryAt(const QPoint &point);

/*! How one screen maps window-system pixels to logical pixels: its top-left
    is the same in both, its extent is scaled by the device pixel ratio. */
struct ScreenScale {
    QRect logical;
    qreal ratio = 1;
};

/*! \a native (window-system pixels, as another X client's window reports
    them) in logical pixels, scaled by the screen that holds its top-left;
    unchanged when no screen does. */
QRect fromNativePixels(const QRect &native, const QList<ScreenScale> &screens);
/*! The same with the application's screens; unchanged off X11. */
QRect fromNativePixels(const QRect &native);

} // namespace Wisplet::WindowSystem
