// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "OnScreenSupport.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace WispletTest {

namespace {
// A screen's top-left corner is the same in both coordinate systems; Qt
// scales only what lies beyond it.
QScreen *screenOfNative(QPoint native)
{
    // Each screen's native rectangle keeps the logical corner and scales only the size: 1920x1080
    // at (0, 0) with ratio 2 becomes 3840x2160, so native (3000, 1000) is found although it lies
    // outside the logical rectangle.
    const auto screens = QGuiApplication::screens();
    for (QScreen *s : screens) {
        const QRect g = s->geometry();
        if (QRect(g.topLeft(), g.size() * s->devicePixelRatio()).contains(native))
            return s;
    }
    // A window may lie off every screen; the conversion then uses the primary screen's origin and
    // ratio.
    return QGuiApplication::primaryScreen();
}

// screenAt() gives null for a point on no screen. The fallback matters because the callers use the
// result unchecked.
QScreen *screenOf(QPoint global)
{
    QScreen *s = QGuiApplication::screenAt(global);
    return s ? s : QGuiApplication::primaryScreen();
}

// The result points into the connection's setup data: it is not to be freed and is valid only
// until the connection closes.
xcb_screen_t *firstScreen(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data;
}

// Qt's global logical pixels to the X server's pixels, and back.
QPoint toNative(QPoint global)
{
    // Scales the offset within the screen, not the whole coordinate. On a screen at (1920, 0) with
    // ratio 2, global (2020, 50) has offset (100, 50) and becomes native (2120, 100).
    QScreen *s = screenOf(global);
    const QPoint origin = s->geometry().topLeft();
    return origin + (global - origin) * s->devicePixelRatio();
}

QPoint fromNative(QPoint native)
{
    // The inverse of toNative(), with the screen looked up by native rectangle: (2120, 100) goes
    // back to (2020, 50). The division rounds to whole logical pixels, so neighbouring native
    // pixels can give the same point.
    QScreen *s = screenOfNative(native);
    const QPoint origin = s->geometry().topLeft();
    return origin + (native - origin) / s->devicePixelRatio();
}
} // namespace

XClient::XClient()
    : m_connection(xcb_connect(nullptr, nullptr))
    , m_root(0)
{
    // xcb_connect() reports failure through the connection object, not a null pointer, so the
    // check must come before the setup data is read for the root window.
    if (xcb_connection_has_error(m_connection))
        qFatal("on-screen tests need an X display (run them through scripts/with-display.sh)");
    m_root = firstScreen(m_connection)->root;
}

XClient::~XClient()
{
    // A button pressed through XTest is part of the server's pointer state and would stay down for
    // later tests; it has to be released while the connection is still open.
    releaseButtons();
    xcb_disconnect(m_connection);
}

void XClient::sync()
{
    // The server handles one client's requests in order, so once this reply arrives everything
    // sent before it has been handled. The focus itself is of no interest here, and freeing a null
    // reply does no harm.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void XClient::moveMouse(QPoint global)
{
    const QPoint n = toNative(global);
    // A detail of 0 makes the coordinates absolute within the root window; 1 would make them
    // relative to the pointer.
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(n.x()),
                        std::int16_t(n.y()), 0);
    sync();
}

void XClient::pressButton(int button)
{
    // Noted before it is sent, so that releaseButtons() and the destructor know what to let go.
    m_held.append(button);
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, std::uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void XClient::releaseButton(int button)
{
    // Drops one entry only, so a button pressed twice stays listed until its second release. A
    // button not in the list is still sent as a release.
    m_held.removeOne(button);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, std::uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void XClient::click(QPoint global)
{
    moveMouse(global);
    pressButton();
    releaseButton();
}

void XClient::doubleClick(QPoint global, int gapMs)
{
    // Placed and synced first, so that the batch below holds nothing but the two clicks.
    moveMouse(global);
    // XTest's time field is a delay the server waits before it plays the event.
    const std::uint32_t delays[] = {0, 0, std::uint32_t(gapMs), 0};
    // Even steps press and odd steps release button 1. With gapMs 100, steps 0 and 1 play at once,
    // step 2 waits 100 ms on the server and step 3 follows it at once. The batch pairs its own
    // presses and releases, so m_held is left out.
    for (int i = 0; i < 4; ++i)
        xcb_test_fake_input(m_connection, i % 2 ? XCB_BUTTON_RELEASE : XCB_BUTTON_PRESS, 1,
                            delays[i] ? delays[i] : XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The reply comes after the delayed events have been played, so this call lasts at least
    // gapMs.
    sync();
}

// Polls the screen and restarts the clock whenever a picture differs from the one before. The area
// is asked for anew on each poll, so a window that moves or grows is followed, and a new size
// counts as a change too.
QImage settledScreenShot(const std::function<QRect()> &where, int unchangedMs, int timeoutMs)
{
    QImage shot;
    QElapsedTimer unchanged;
    const bool settled = QTest::qWaitFor([&] {
        const QImage now = screenShot(where());
        // The null test is needed because two null images compare equal, and a failed grab would
        // otherwise pass as a settled screen.
        if (now.isNull() || now != shot) {
            shot = now;
            unchanged.start();
            return false;
        }
        // Reached only when two reads in a row agree, so unchangedMs 0 succeeds on the second
        // equal read.
        return unchanged.elapsed() >= unchangedMs;
    }, timeoutMs);
    return settled ? shot : QImage();
}

QString faultAfterWaiting(const std::function<QString()> &fault, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    QString last;
    // Each poll overwrites the last report, so on a timeout the text describes the latest state
    // and not the first fault seen.
    if (QTest::qWaitFor([&] { return (last = fault()).isEmpty(); }, timeoutMs))
        return QString();
    // Gives the time measured, which can exceed timeoutMs when fault() itself is slow.
    return QStringLiteral("%1 (after %2 ms)").arg(last).arg(waited.elapsed());
}

std::uint8_t keycodeOf(xcb_connection_t *connection, std::uint32_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    // Both ends are inclusive: key codes 8 to 255 make 248, which still fits the request's 8-bit
    // count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, std::uint8_t(count)), nullptr);
    if (!map)
        qFatal("no keyboard mapping");
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    std::uint8_t keycode = 0;
    for (int i = 0; i < count && !keycode; ++i) {
        // The table has one row of keysyms_per_keycode entries for each key, and only the first
        // entry, the one typed without modifiers, is compared. With 7 entries a row, index 28
        // reads syms[196] and gives key code 36 when the codes start at 8. A keysym that needs
        // Shift is therefore not found and ends in qFatal below.
        if (syms[i * map->keysyms_per_keycode] == keysym)
            keycode = std::uint8_t(setup->min_keycode + i);
    }
    // syms points into this reply, so it can be freed only after the search.
    std::free(map);
    // 0 can stand for "not found" because X key codes start at 8.
    if (!keycode)
        qFatal("no key types keysym 0x%x", unsigned(keysym));
    return keycode;
}

void tapKey(xcb_connection_t *connection, std::uint32_t keysym)
{
    const std::uint8_t keycode = keycodeOf(connection, keysym);
    xcb_test_fake_input(connection, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The same round trip as XClient::sync(), written out because this function takes a bare
    // connection.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void XClient::tapKey(std::uint32_t keysym)
{
    // The qualification is needed: inside the class the plain name finds the member, which hides
    // the namespace's function.
    WispletTest::tapKey(m_connection, keysym);
}

void XClient::tapKeyWithAlt(std::uint32_t keysym)
{
    constexpr std::uint32_t AltL = 0xffe9;
    const std::uint8_t alt = keycodeOf(m_connection, AltL);
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, alt, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Sent between Alt's press and release on the same connection, so the server sees Alt down for
    // the whole tap.
    tapKey(keysym);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, alt, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void XClient::releaseButtons()
{
    // Last pressed, first released. releaseButton() removes the entry it sends, which is what ends
    // the loop.
    while (!m_held.isEmpty())
        releaseButton(m_held.constLast());
}

bool XClient::canGrabPointer()
{
    // The grab asks for no events and uses asynchronous modes, so even while it lasts neither
    // pointer nor keyboard events are frozen.
    const auto cookie = xcb_grab_pointer(m_connection, 0, m_root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(m_connection, cookie, nullptr);
    // A refused grab is an ordinary reply with another status, such as "already grabbed"; a
    // missing reply counts as refused too.
    const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    // The sync makes sure the grab is gone on return; otherwise the probe itself could make the
    // next client's grab fail.
    if (granted) {
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        sync();
    }
    return granted;
}

// Works as canGrabPointer() does, including the synced release; the two grabs are independent, so
// one can succeed while the other is refused.
bool XClient::canGrabKeyboard()
{
    const auto cookie = xcb_grab_keyboard(m_connection, 0, m_root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                          XCB_GRAB_MODE_ASYNC);
    xcb_grab_keyboard_reply_t *reply = xcb_grab_keyboard_reply(m_connection, cookie, nullptr);
    const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (granted) {
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
        sync();
    }
    return granted;
}

QPoint XClient::positionOf(std::uint32_t window)
{
    // Translating the window's own (0, 0) to the root takes in every parent between them, so a
    // window inside a manager's frame gives its true place on screen.
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
    // No reply means, for one, that the window is gone. The value is the lowest corner of X's
    // 16-bit coordinates, far from any usual screen, and is returned without conversion.
    if (!reply)
        return QPoint(-32768, -32768);
    const QPoint native(reply->dst_x, reply->dst_y);
    std::free(reply);
    return fromNative(native);
}

QRect XClient::geometryOf(const QWidget *window)
{
    // Only the position comes from the server; the size is Qt's own. winId() creates the native
    // window if the widget has none yet.
    return QRect(positionOf(std::uint32_t(window->winId())), window->size());
}

bool XClient::isManaged(std::uint32_t window)
{
    const QByteArray name("WM_STATE");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 2), nullptr);
    std::free(atom);
    // A property that does not exist is reported with type None. Its presence is all that is
    // tested; the state it holds is not looked at.
    const bool managed = reply && reply->type != XCB_NONE;
    std::free(reply);
    return managed;
}

std::uint32_t XClient::inputFocus()
{
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    // 0 stands for a failed query as well as for no focus. X may also report 1 (PointerRoot),
    // which is no window's id.
    const std::uint32_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
}

bool XClient::hasWindowClass(std::uint32_t window, const QByteArray &windowClass)
{
    // WM_CLASS is "instance\0class\0".
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    bool match = false;
    if (reply) {
        const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        // "app\0App\0" splits into "app", "App" and an empty part, so index 1 is the class. A
        // window without the property yields a single empty part and does not match.
        const QList<QByteArray> parts = value.split('\0');
        match = parts.size() >= 2 && parts.at(1) == windowClass;
        std::free(reply);
    }
    return match;
}

std::uint32_t XClient::findViewableWindow(const QByteArray &windowClass)
{
    const auto hasClass = [&](xcb_window_t w) { return hasWindowClass(w, windowClass); };
    const auto viewable = [&](xcb_window_t w) {
        xcb_get_window_attributes_reply_t *reply =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, w), nullptr);
        const bool result = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return result;
    };
    // Searches breadth first from the root, so a frame is tested before the windows inside it.
    // Children come in stacking order, lowest first, and the first match wins.
    QList<xcb_window_t> pending{m_root};
    while (!pending.isEmpty()) {
        const xcb_window_t w = pending.takeFirst();
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, w), nullptr);
        // Other clients can destroy windows during the walk; one that has gone gives no reply and
        // is skipped.
        if (!tree)
            continue;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            pending.append(children[i]);
        std::free(tree);
        // The class is tested first, so the attributes are asked for only when it matches.
        if (w != m_root && hasClass(w) && viewable(w))
            return w;
    }
    return 0;
}

bool XClient::isViewable(std::uint32_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    // The server itself tells "viewable" from "mapped below an unmapped parent", so one query
    // covers the whole chain of parents.
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

bool XClient::waitUntilPlaced(QWidget *window)
{
    // Each of the two waits has its own LoadMarginMs, so the call can last about twice that.
    if (!QTest::qWaitForWindowExposed(window, LoadMarginMs))
        return false;
    // geometryOf() takes its size from Qt as well, so in effect only the positions are compared.
    // pos() includes a window frame while the server's position is that of the contents, so the
    // two agree for a frameless window.
    return QTest::qWaitFor([&] { return geometryOf(window) == QRect(window->pos(), window->size()); }, LoadMarginMs);
}

QRect XClient::geometryOf(std::uint32_t window)
{
    const QSize native = nativeSizeOf(window);
    // An invalid size means the window could not be queried; the null rectangle passes that on to
    // the caller.
    if (!native.isValid())
        return QRect();
    const QPoint at = positionOf(window);
    // The whole size is scaled by the ratio of the screen under the top-left corner, even when the
    // window reaches onto another screen.
    return QRect(at, native / screenOf(at)->devicePixelRatio());
}

QSize XClient::nativeSizeOf(std::uint32_t window)
{
    xcb_get_geometry_reply_t *reply =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!reply)
        return QSize();
    // Width and height exclude the X border, which the server keeps as a separate value.
    const QSize native(reply->width, reply->height);
    std::free(reply);
    return native;
}

QRegion XClient::boundingShapeOf(std::uint32_t window)
{
    xcb_shape_get_rectangles_reply_t *reply = xcb_shape_get_rectangles_reply(
        m_connection, xcb_shape_get_rectangles(m_connection, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    // An empty region thus means either a failed query or a shape with nothing in it. A window
    // that never had a shape set reports its full rectangle instead.
    if (!reply)
        return QRegion();
    QRegion shape;
    const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        shape += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    std::free(reply);
    return shape;
}

bool XClient::showsNothing(std::uint32_t window)
{
    // A window that is gone has a null rectangle, which intersects nothing, so it counts as
    // showing nothing and its shape is not queried.
    return !QGuiApplication::primaryScreen()->virtualGeometry().intersects(geometryOf(window))
        || boundingShapeOf(window).isEmpty();
}

void XClient::requestClose(std::uint32_t window)
{
    const QByteArray name("_NET_CLOSE_WINDOW");
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        qFatal("no _NET_CLOSE_WINDOW atom");
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the server treat the payload as five 32-bit values; those not set below stay
    // 0 from the initialiser.
    event.format = 32;
    event.window = window;
    event.type = atom->atom;
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2;   // a pager's request, which a window manager honours at once
    std::free(atom);
    // Sent to the root, with the masks a window manager selects there, and not to the window
    // itself. The sync only ensures that the server has passed the message on: the window may
    // still be open on return.
    xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    sync();
}

namespace {
xcb_atom_t atomOf(xcb_connection_t *c, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.constData()), nullptr);
    // The request creates an atom that does not exist yet, so None comes back only when the query
    // failed.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QByteArray nameOf(xcb_connection_t *c, xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
    QByteArray name;
    if (reply) {
        // The name in the reply is not null-terminated, so its length has to be passed along.
        name = QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
    }
    return name;
}

// Reads up to 4096 values. If the property is missing or has another type, the server sends no
// data and the list is empty.
QList<std::uint32_t> uint32List(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    QList<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        // The length is in bytes and xcb packs format-32 data as real 32-bit words, so 12 bytes
        // are three values.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            values.append(data[i]);
    }
    std::free(reply);
    return values;
}
} // namespace

QList<QByteArray> XClient::atomNames(std::uint32_t window, const QByteArray &property)
{
    QList<QByteArray> names;
    // One round trip for each atom. A name that cannot be read is added as an empty entry, so
    // positions still match the property's.
    for (const std::uint32_t atom : uint32List(m_connection, window, atomOf(m_connection, property), XCB_ATOM_ATOM))
        names.append(nameOf(m_connection, atom));
    return names;
}

QList<std::uint32_t> XClient::rootWindowList(const QByteArray &property)
{
    return uint32List(m_connection, m_root, atomOf(m_connection, property), XCB_ATOM_WINDOW);
}

QString XClient::managerName()
{
    // The root names a helper window that the manager owns, and the name is read from that window.
    // Without such a manager the list is empty and so is the name.
    const QList<std::uint32_t> check = rootWindowList(QByteArrayLiteral("_NET_SUPPORTING_WM_CHECK"));
    if (check.isEmpty())
        return QString();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, check.first(), atomOf(m_connection, QByteArrayLiteral("_NET_WM_NAME")),
                         atomOf(m_connection, QByteArrayLiteral("UTF8_STRING")), 0, 256),
        nullptr);
    QString name;
    if (reply) {
        name = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return name;
}

QList<QRect> XClient::dockAreas()
{
    const QByteArray dock("_NET_WM_WINDOW_TYPE_DOCK");
    QList<QRect> areas;
    // The same walk as in findViewableWindow(), but it goes on to the end and collects every
    // match.
    QList<xcb_window_t> pending{m_root};
    while (!pending.isEmpty()) {
        const xcb_window_t w = pending.takeFirst();
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, w), nullptr);
        if (!tree)
            continue;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            pending.append(children[i]);
        std::free(tree);
        if (w == m_root)
            continue;
        xcb_get_property_reply_t *wmClass = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
        bool taskBar = false;
        if (wmClass) {
            const QByteArray value(static_cast<const char *>(xcb_get_property_value(wmClass)),
                                   xcb_get_property_value_length(wmClass));
            // value(1) gives an empty array when there is no second part, so a window without a
            // class needs no check of its own.
            taskBar = value.split('\0').value(1) == "TaskBar";
            std::free(wmClass);
        }
        // The class test comes first and spares a task bar the further round trips for its type.
        if (!taskBar && !atomNames(w, QByteArrayLiteral("_NET_WM_WINDOW_TYPE")).contains(dock))
            continue;
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, w), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable)
            areas.append(geometryOf(w));
    }
    return areas;
}

QRect XClient::nativeRectOf(const QRect &global) const
{
    // Corner and size both use the screen under the top-left corner. At ratio 2 on a screen at the
    // origin, (10, 20) with 300x40 becomes (20, 40) with 600x80.
    return QRect(toNative(global.topLeft()), global.size() * screenOf(global.topLeft())->devicePixelRatio());
}

std::uint32_t XClient::createColouredWindow(const QRect &native, const QColor &colour, bool managed, const QByteArray &type)
{
    const std::uint32_t id = xcb_generate_id(m_connection);
    const std::uint32_t values[] = {colour.rgb() & 0xFFFFFFu, 1u};   // 24-bit TrueColor pixel, override-redirect
    // The server reads values in the order of the mask bits, background before override-redirect.
    // A managed window leaves out the second bit, so the second value is not read. The pixel has
    // its alpha byte removed: 0xFFFF8000 becomes 0xFF8000.
    const std::uint32_t mask = managed ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, id, m_root, std::int16_t(native.x()), std::int16_t(native.y()),
                      std::uint16_t(native.width()), std::uint16_t(native.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      firstScreen(m_connection)->root_visual, mask, values);
    // The type and the hints are set while the window is still unmapped, because a manager reads
    // them when it takes the window in.
    if (!type.isEmpty()) {
        const xcb_atom_t atom = atomOf(m_connection, type);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id,
                            atomOf(m_connection, QByteArrayLiteral("_NET_WM_WINDOW_TYPE")), XCB_ATOM_ATOM, 32, 1, &atom);
    }
    if (managed) {
        // WM_NORMAL_HINTS with the user's position: the manager keeps it instead of placing the window itself.
        const std::uint32_t hints[18] = {1u | 4u, std::uint32_t(native.x()), std::uint32_t(native.y()),
                                         std::uint32_t(native.width()), std::uint32_t(native.height())};   // USPosition | PPosition
        // WM_SIZE_HINTS is 18 words long; the 13 not named above are zero, and the flags word
        // marks only the position as given.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                            32, 18, hints);
    }
    return id;
}

std::uint32_t XClient::mapped(std::uint32_t window)
{
    // For a managed window the server hands this request to the window manager, so after the sync
    // the window may not be on screen yet; isViewable() and isManaged() tell when it is.
    xcb_map_window(m_connection, window);
    sync();
    return window;
}

std::uint32_t XClient::createBottomDock(const QRect &global, const QColor &colour)
{
    const QRect n = nativeRectOf(global);
    const std::uint32_t id = createColouredWindow(n, colour, true, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_DOCK"));
    // left, right, top, bottom, then the start and end of each strip.
    const xcb_screen_t *screen = firstScreen(m_connection);
    // The strut is measured from the bottom edge of the whole X screen up to the dock's top: with
    // a height of 1080 and a dock at y 1040 it is 40.
    const std::uint32_t bottom = std::uint32_t(screen->height_in_pixels - n.y());
    // The last two values are the strip's first and last column, both inclusive, which suits
    // QRect::right(): x 0 and width 1920 give 0 and 1919.
    const std::uint32_t strut[12] = {0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, std::uint32_t(n.x()), std::uint32_t(n.right())};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, atomOf(m_connection, QByteArrayLiteral("_NET_WM_STRUT_PARTIAL")),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    // The older property holds just the first four values, for managers that do not read the
    // partial one. Both are written before the window is mapped.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, atomOf(m_connection, QByteArrayLiteral("_NET_WM_STRUT")),
                        XCB_ATOM_CARDINAL, 32, 4, strut);
    return mapped(id);
}

std::uint32_t XClient::createDesktop(const QColor &colour)
{
    const xcb_screen_t *screen = firstScreen(m_connection);
    // Already in the X server's pixels, so it goes to createColouredWindow() without
    // nativeRectOf().
    const QRect whole(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    return mapped(createColouredWindow(whole, colour, true, QByteArrayLiteral("_NET_WM_WINDOW_TYPE_DESKTOP")));
}

std::uint32_t XClient::createWindow(const QRect &global, const QColor &colour)
{
    // Being override-redirect, the window is mapped by the server itself, so it is in place as
    // soon as this returns.
    return mapped(createColouredWindow(nativeRectOf(global), colour, false));
}

std::uint32_t XClient::createManagedWindow(const QRect &global, const QColor &colour)
{
    return mapped(createColouredWindow(nativeRectOf(global), colour, true));
}

std::uint32_t XClient::parentOf(std::uint32_t window)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
    // 0 for a failed query, and also for the root, which has no parent.
    const std::uint32_t parent = tree ? tree->parent : 0;
    std::free(tree);
    return parent;
}

void XClient::reparentWindow(std::uint32_t window, std::uint32_t parent, QPoint offset)
{
    // The server unmaps a mapped window for the move and maps it again afterwards, so it briefly
    // disappears.
    xcb_reparent_window(m_connection, window, parent, std::int16_t(offset.x()), std::int16_t(offset.y()));
    sync();
}

void XClient::moveWindow(std::uint32_t window, QPoint global)
{
    const QPoint n = toNative(global);
    // X before y, as the mask bits demand. A negative coordinate wraps to a large unsigned value,
    // which the server reads back as the same negative number.
    const std::uint32_t values[] = {std::uint32_t(n.x()), std::uint32_t(n.y())};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    sync();
}

void XClient::unmapWindow(std::uint32_t window)
{
    xcb_unmap_window(m_connection, window);
    sync();
}

void XClient::destroyWindow(std::uint32_t window)
{
    // Later queries for this id get no reply, which the look-ups above turn into their "not found"
    // values.
    xcb_destroy_window(m_connection, window);
    sync();
}

SolidWindow::SolidWindow(const QRect &geometry, const QColor &colour)
{
    // Without a frame, pos() is the corner of the contents, which is what waitUntilPlaced()
    // compares with the server.
    setWindowFlag(Qt::FramelessWindowHint);
    // Makes Qt paint the background with the palette's Window colour, which is set just below.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setGeometry(geometry);
}

PressRecorder::PressRecorder(QWindow *window)
{
    // The filter sits on the QWindow and not on a widget, so it sees an event before Qt hands it
    // to a child widget.
    window->installEventFilter(this);
}

bool PressRecorder::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        presses.append(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    else if (event->type() == QEvent::MouseButtonRelease)
        releases.append(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    // False lets the event go on to the window, so recording does not change what it does.
    return false;
}

QString windowManagerName()
{
    // Opens a connection just for this question and closes it on return; like any XClient, it is
    // fatal without a display.
    XClient x;
    return x.managerName();
}

QImage screenShot(const QRect &global)
{
    // The centre decides which screen is read when the area spans two.
    QScreen *screen = screenOf(global.center());
    const QPoint origin = screen->geometry().topLeft();
    // grabWindow() counts from the screen's own corner: on a screen at (1920, 0), global x 2000 is
    // read at 80. The fixed format lets two shots be compared with ==.
    return screen->grabWindow(0, global.x() - origin.x(), global.y() - origin.y(), global.width(), global.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QPoint bareSurfacePoint(const QWidget *balloon)
{
    constexpr int Margin = 3;
    // A widget without a mask gives an empty region, in which no point is found.
    const QRegion shape = balloon->mask();
    const auto bare = [&](QPoint p) {
        for (int dy = -Margin; dy <= Margin; ++dy)
            for (int dx = -Margin; dx <= Margin; ++dx) {
                // With Margin 3 this tests a 7x7 square of 49 pixels, and a single one off the
                // shape or on a child rules the point out.
                const QPoint q = p + QPoint(dx, dy);
                if (!shape.contains(q) || balloon->childAt(q))
                    return false;
            }
        return true;
    };
    // From the top-right of the body inwards: the content starts top-left.
    for (int y = 0; y < balloon->height(); ++y)
        for (int x = balloon->width() - 1; x >= 0; --x)
            if (bare(QPoint(x, y)))
                return QPoint(x, y);
    // No bare spot was found, so callers have to check for this value. A found point is in the
    // balloon's own coordinates, not global ones.
    return QPoint(-1, -1);
}

} // namespace WispletTest
