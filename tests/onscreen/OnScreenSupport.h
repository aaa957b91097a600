// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#pragma once

// Fixtures of the on-screen suites: a second X client that sends real input
// through XTest and sees windows as another program does, a solid normal
// window, a recorder of the presses a window receives, and screen reads.
// What the offscreen suites share too (running a check while a message
// balloon is up, the window look-ups, the cleanup check) is in TestSupport.h.

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>

struct xcb_connection_t;
class QWindow;

namespace WispletTest {

/*! A client of its own on the test's display. Positions are in Qt's global
    coordinates (logical pixels); the client converts to the X server's. */
class XClient
{
public:
    XClient();
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    /*! Real pointer input, as a user's hand gives it. */
    void moveMouse(QPoint global);
    void pressButton(int button = 1);
    void releaseButton(int button = 1);
    void click(QPoint global);
    /*! A double click at \a global, sent as one batch that the X server plays
        with \a gapMs between the two clicks: the events carry the server's
        times, so a loaded client cannot pull the clicks apart. */
    void doubleClick(QPoint global, int gapMs);
    /*! Presses and releases the key that types \a keysym (an X keysym, such as 0xff0d for Return). */
    void tapKey(std::uint32_t keysym);
    /*! The same with Alt held, as a user types an access key. */
    void tapKeyWithAlt(std::uint32_t keysym);
    /*! Lets go of every button this client still holds (a failed test may leave one down). */
    void releaseButtons();

    /*! Whether this client can grab the pointer now (it lets go at once):
        false while another client still holds a grab. */
    bool canGrabPointer();
    bool canGrabKeyboard();
    /*! Where the X server has the window's top-left corner. */
    QPoint positionOf(std::uint32_t window);
    /*! Where the X server has \a window: what the user sees. Qt's own idea
        can differ (openbox's reparenting once left a new balloon at (0, 0) in Qt). */
    QRect geometryOf(const QWidget *window);
    /*! Whether \a window and every window above it up to the root are
        mapped: only then does the pointer reach it. A compositing manager
        (kwin) maps a new window's frame only once the window has painted,
        a while after Qt saw it exposed. */
    bool isViewable(std::uint32_t window);
    /*! Whether the window manager has taken \a window in (it set WM_STATE):
        by then it has decided whether a new window gets the focus. */
    bool isManaged(std::uint32_t window);
    /*! The window that has the X input focus. */
    std::uint32_t inputFocus();
    /*! A viewable window whose WM_CLASS class is \a windowClass, anywhere under
        the root (the window manager's frames included), or 0. */
    std::uint32_t findViewableWindow(const QByteArray &windowClass);
    /*! Whether \a window's WM_CLASS class is \a windowClass. */
    bool hasWindowClass(std::uint32_t window, const QByteArray &windowClass);
    /*! Waits until \a window is on screen where Qt put it, as the X server
        sees it: exposed is not yet placed, the window manager may still be
        reparenting it (which once left it at (0, 0)). False past the deadline. */
    bool waitUntilPlaced(QWidget *window);
    /*! Where the X server has \a window and how large it is, in logical pixels. */
    QRect geometryOf(std::uint32_t window);
    /*! Whether nothing of \a window can be seen: it lies wholly off the
        screens, or its shape holds nothing. */
    bool showsNothing(std::uint32_t window);
    /*! The window's own size in the X server's pixels. */
    QSize nativeSizeOf(std::uint32_t window);
    /*! The window's bounding shape as the X server holds it, in its pixels
        and the window's coordinates: what the screen shows of it. */
    QRegion boundingShapeOf(std::uint32_t window);
    /*! Asks the window manager to close \a window, as its close button does (_NET_CLOSE_WINDOW). */
    void requestClose(std::uint32_t window);

    /*! A bare window of this client, placed where asked and left alone by
        the window manager, as a character program's window would be. */
    std::uint32_t createWindow(const QRect &global, const QColor &colour);
    /*! A window of this client that the window manager frames, asked for at \a global. */
    std::uint32_t createManagedWindow(const QRect &global, const QColor &colour);
    /*! The window's parent: the root, or a window manager's frame. */
    std::uint32_t parentOf(std::uint32_t window);
    /*! Puts \a window into \a parent at \a offset (device pixels) from its corner. */
    void reparentWindow(std::uint32_t window, std::uint32_t parent, QPoint offset);
    /*! Moves the window itself; a managed window asks its manager, which moves the frame. */
    void moveWindow(std::uint32_t window, QPoint global);
    void unmapWindow(std::uint32_t window);
    void destroyWindow(std::uint32_t window);

    std::uint32_t root() const { return m_root; }

    /*! The names of the atoms \a window's \a property holds (_NET_WM_STATE,
        _NET_WM_WINDOW_TYPE), in their order; empty when it has none. */
    QList<QByteArray> atomNames(std::uint32_t window, const QByteArray &property);
    /*! The windows the root's \a property lists, as a task bar reads
        _NET_CLIENT_LIST. */
    QList<std::uint32_t> rootWindowList(const QByteArray &property);
    /*! The running window manager's name: _NET_WM_NAME of the root's
        _NET_SUPPORTING_WM_CHECK window ("Openbox", "KWin", "IceWM ...", ...). */
    QString managerName();
    /*! Where the viewable task bars and panels are: windows of type
        _NET_WM_WINDOW_TYPE_DOCK (tint2's, other clients'), and icewm's own
        task bar, which has no type (WM_CLASS "TaskBar"). */
    QList<QRect> dockAreas();
    /*! A panel of this client: a managed window of type DOCK that reserves
        the strip it covers along the screen's bottom edge
        (_NET_WM_STRUT_PARTIAL), as a desktop's panel does. */
    std::uint32_t createBottomDock(const QRect &global, const QColor &colour);

    /*! A desktop window of this client over the whole screen, in one colour:
        what a compositor draws beneath every window (kwin draws black where
        there is none, whatever the root shows). */
    std::uint32_t createDesktop(const QColor &colour);

    /*! Returns once the server has handled every request sent so far. */
    void sync();

private:
    /*! \a global in the X server's pixels. */
    QRect nativeRectOf(const QRect &global) const;
    /*! A window of one colour at \a native, not yet mapped: override-redirect,
        or \a managed, asking to keep its position, of the window \a type given
        (a _NET_WM_WINDOW_TYPE_* name). */
    std::uint32_t createColouredWindow(const QRect &native, const QColor &colour, bool managed,
                                       const QByteArray &type = {});
    /*! Maps \a window and returns it once the server has. */
    std::uint32_t mapped(std::uint32_t window);

    xcb_connection_t *m_connection;
    std::uint32_t m_root;
    QList<int> m_held;
};

/*! The screen at \a where once it has not changed for \a unchangedMs (0:
    once read the same twice), or a null image when it has not settled within
    \a timeoutMs: a window or a task bar may be drawn in steps, a while apart
    on a loaded machine. */
QImage settledScreenShot(const std::function<QRect()> &where, int unchangedMs, int timeoutMs = 10000);

/*! Empty once \a fault() reports nothing; else what it reported last and
    how long it was waited for, after \a timeoutMs. Unlike QTRY_COMPARE it
    stops at the first pass: a check of a live screen may pass, then fail for
    a moment while a window repaints or its manager moves it. */
QString faultAfterWaiting(const std::function<QString()> &fault, int timeoutMs);

/*! The key code that types \a keysym on \a connection's display (fatal when none does). */
std::uint8_t keycodeOf(xcb_connection_t *connection, std::uint32_t keysym);
/*! Presses and releases that key with XTest, as a hand would, and waits until the server has done it. */
void tapKey(xcb_connection_t *connection, std::uint32_t keysym);

/*! A frameless normal window in one solid colour. */
class SolidWindow : public QWidget
{
public:
    SolidWindow(const QRect &geometry, const QColor &colour);
};

/*! Records the global position of every mouse press and release a window
    receives, before anything inside the window may swallow it. */
class PressRecorder : public QObject
{
public:
    explicit PressRecorder(QWindow *window);
    QList<QPoint> presses;
    QList<QPoint> releases;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

/*! The running window manager's name, as XClient::managerName() reads it. */
QString windowManagerName();

/*! What the screen shows in \a global, in device pixels. */
QImage screenShot(const QRect &global);

/*! A pixel of the balloon's bare surface (inside the outline, on no child),
    a few pixels in from every edge of the shape. */
QPoint bareSurfacePoint(const QWidget *balloon);

} // namespace WispletTest
