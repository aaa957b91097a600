// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/WindowSystem.h"

#include <Wisplet/Error.h>

#include "host/PopupKeyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace Wisplet::WindowSystem {

namespace {

const QString ShapeKeeperName = QStringLiteral("wisplet_shapeKeeper");
// Set on a window moved out of sight until it is next placed.
const char OutOfSightProperty[] = "wisplet_outOfSight";
const QString RoleKeeperName = QStringLiteral("wisplet_roleKeeper");

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Set before the native window exists: the visual (X11) or the surface format
// (Wayland) is chosen when it is created.
void giveAlphaChannel(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_TranslucentBackground))
        window->setAttribute(Qt::WA_TranslucentBackground);
}

// Qt 6.4 hands the window manager an unset size increment as one logical
// pixel, scaled (2 device pixels at ratios 1.5 and 1.75), counted from a base
// of -1 logical pixel. openbox then rounds the size down to an even number of
// device pixels: the last column or row, where a tail's tip lies, is cut, and
// Qt reads the smaller size back, a logical pixel short. Counting the steps
// from the window's own size makes that size one of them. The widget keeps the
// base for Qt's later copies; the native window only gets it once it exists.
void countSizeStepsFrom(QWidget *window, const QSize &size)
{
    if (window->baseSize() != size)
        window->setBaseSize(size);
    QWindow *handle = window->windowHandle();
    if (handle && handle->baseSize() != size)
        handle->setBaseSize(size);
}

// The X shape in device pixels. Qt scales QWidget::mask() by its own rules
// when it sets the shape; this one follows toDevicePixels(), as the border does.
void setDeviceShape(QWidget *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const WId id = window->internalWinId();
    if (!connection || !id)
        return;
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return;
    if (window->property(OutOfSightProperty).toBool()) {
        // Nothing of it shows or takes a click, wherever a manager keeps it.
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                             xcb_window_t(id), 0, 0, 0, nullptr);
        xcb_flush(connection);
        return;
    }
    if (window->mask().isEmpty()) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, xcb_window_t(id), 0, 0, XCB_PIXMAP_NONE);
        xcb_flush(connection);
        return;
    }
    const QRegion device = toDevicePixels(window->mask(), window->devicePixelRatio());
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(std::size_t(device.rectCount()));
    for (const QRect &r : device)
        rects.push_back({std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()), std::uint16_t(r.height())});
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                         xcb_window_t(id), 0, 0, std::uint32_t(rects.size()), rects.data());
    xcb_flush(connection);
}

// Qt sets its own shape when it creates the native window (a change of
// window flags creates a new one), and a new screen may bring a new ratio:
// before each showing and on each screen change, shape and size steps again.
class ShapeKeeper : public QObject
{
public:
    explicit ShapeKeeper(QWidget *window)
        : QObject(window)
    {
        setObjectName(ShapeKeeperName);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) {
            auto *window = static_cast<QWidget *>(watched);
            countSizeStepsFrom(window, window->size());
            setDeviceShape(window);
        }
        return false;
    }
};

void keepShape(QWidget *window)
{
    if (!window->findChild<QObject *>(ShapeKeeperName, Qt::FindDirectChildrenOnly))
        new ShapeKeeper(window);
}

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// One round trip per name for the process: the application has one X
// connection, and an atom lives as long as the server.
xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    if (const auto it = known.constFind(name); it != known.cend())
        return *it;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.constData());
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    if (atom != XCB_ATOM_NONE)
        known.insert(name, atom);
    return atom;
}

std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
    }
    std::free(reply);
    return atoms;
}

void setAtomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                 const std::vector<xcb_atom_t> &atoms)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        std::uint32_t(atoms.size()), atoms.data());
}

// Written on the unmapped window, where the manager reads it at the map.
// Qt writes its own window type when it creates the native window and merges
// its states (above, modal) into what it finds before each map, so this runs
// between the two: at the Show event, which comes before the map.
void applyRole(QWidget *window, Role role)
{
    xcb_connection_t *connection = x11Connection();
    const auto id = xcb_window_t(window->internalWinId());
    if (!connection || !id)
        return;
    std::vector<xcb_atom_t> types;
    for (const QByteArray &name : windowTypeNames(role))
        types.push_back(internAtom(connection, name));
    setAtomList(connection, id, internAtom(connection, QByteArrayLiteral("_NET_WM_WINDOW_TYPE")), types);

    const xcb_atom_t stateProperty = internAtom(connection, QByteArrayLiteral("_NET_WM_STATE"));
    std::vector<xcb_atom_t> states = atomList(connection, id, stateProperty);
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = internAtom(connection, QByteArray(name));
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    setAtomList(connection, id, stateProperty, states);

    // Above docks and panels too: a balloon whose character sits in a panel
    // must not go under it. _NET_WM_STATE_ABOVE shares the panels' layer, and
    // icewm keeps its task bar over that layer; icewm and fluxbox read the
    // older layer hint, where 10 lies above the docks' 8.
    const std::uint32_t aboveDock = 10;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, internAtom(connection, QByteArrayLiteral("_WIN_LAYER")),
                        XCB_ATOM_CARDINAL, 32, 1, &aboveDock);
    xcb_flush(connection);
}

class RoleKeeper : public QObject
{
public:
    RoleKeeper(QWidget *window, Role role)
        : QObject(window)
        , m_role(role)
    {
        setObjectName(RoleKeeperName);
        window->installEventFilter(this);
    }

    void setRole(Role role) { m_role = role; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            applyRole(static_cast<QWidget *>(watched), m_role);
        return false;
    }

private:
    Role m_role;
};

} // namespace

Session sessionOf(const QString &platformName, const QStringList &screenNames)
{
    if (platformName == QLatin1String("wayland") || platformName.startsWith(QLatin1String("wayland-")))
        return Session::Wayland;
    if (platformName != QLatin1String("xcb"))
        return Session::Other;
    for (const QString &name : screenNames) {
        if (name.startsWith(QLatin1String("XWAYLAND")))
            return Session::XWayland;
    }
    return Session::X11;
}

Session session()
{
    QStringList names;
    for (const QScreen *screen : QGuiApplication::screens())
        names.append(screen->name());
    return sessionOf(QGuiApplication::platformName(), names);
}

QList<QByteArray> windowTypeNames(Role role)
{
    switch (role) {
    case Role::Dialog:
        return {QByteArrayLiteral("_NET_WM_WINDOW_TYPE_DIALOG")};
    case Role::Notification:
        // A manager that does not know notifications takes the next one.
        return {QByteArrayLiteral("_NET_WM_WINDOW_TYPE_NOTIFICATION"), QByteArrayLiteral("_NET_WM_WINDOW_TYPE_UTILITY")};
    }
    return {};
}

void setRole(QWidget *window, Role role)
{
    if (!onX11())
        return;
    if (QObject *keeper = window->findChild<QObject *>(RoleKeeperName, Qt::FindDirectChildrenOnly))
        static_cast<RoleKeeper *>(keeper)->setRole(role);
    else
        new RoleKeeper(window, role);
}

void makeTopMost(QWidget *window)
{
    switch (session()) {
    case Session::XWayland:
        giveAlphaChannel(window);
        window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        break;
    case Session::Wayland:
        // A tool-tip window with a transient parent is the xdg_popup Qt makes
        // without a grab: it neither closes on a click elsewhere nor takes
        // the pointer away from the host.
        giveAlphaChannel(window);
        window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        break;
    case Session::X11:
    case Session::Other:
        window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        break;
    }
}

bool placesAtScreenPositions()
{
    return session() != Session::Wayland;
}

void requireReachable(const CharacterSource::Sources &sources)
{
    if (placesAtScreenPositions() || hostWindowOf(sources))
        return;
    throw Error::withDetail(Error::InvalidProcedureCall,
                            QStringLiteral("on a Wayland session a balloon can point only at a widget or window of the "
                                           "host itself, not at another program's window, the character server's "
                                           "character or a screen position"));
}

void makeModal(QWidget *window)
{
    if (session() == Session::Wayland)
        PopupKeyboard::of(window)->makeModal();
    else
        window->setWindowModality(Qt::ApplicationModal);
}

void attachToHost(QWidget *window, QWindow *host)
{
    if (!host || session() != Session::Wayland)
        return;
    window->winId();   // the native window, whose transient parent Qt reads at the show
    QWindow *handle = window->windowHandle();
    if (handle && handle->transientParent() != host) {
        // A popup's parent is fixed when its surface is made: a shown one is made again.
        const bool shown = window->isVisible();
        if (shown)
            window->hide();
        handle->setTransientParent(host);
        if (shown)
            window->show();
    }
    // A balloon that takes the focus on X11 takes the host's keys here.
    PopupKeyboard::of(window);
}

void showWithoutActivating(QWidget *window)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // A compositor gives every window it manages the focus when it maps it,
    // whatever its hints say (weston does); one it does not manage stays
    // where it is put, follows every move, and leaves the focus alone.
    if (session() == Session::XWayland && !window->windowFlags().testFlag(Qt::BypassWindowManagerHint))
        window->setWindowFlags(window->windowFlags() | Qt::BypassWindowManagerHint);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window->show();
}

void setShape(QWidget *window, const QRegion &logical)
{
    if (window->mask() != logical)
        window->setMask(logical);
    if (!onX11())
        return;
    keepShape(window);
    setDeviceShape(window);
}

void setSize(QWidget *window, const QSize &size)
{
    if (onX11()) {
        keepShape(window);
        countSizeStepsFrom(window, size);
    }
    window->resize(size);
}

int toDevicePixels(int logical, qreal ratio)
{
    return qRound(logical * ratio);
}

QRect toDevicePixels(const QRect &logical, qreal ratio)
{
    const QPoint topLeft(toDevicePixels(logical.left(), ratio), toDevicePixels(logical.top(), ratio));
    const QPoint end(toDevicePixels(logical.left() + logical.width(), ratio),
                     toDevicePixels(logical.top() + logical.height(), ratio));
    return QRect(topLeft, end - QPoint(1, 1));
}

QRegion toDevicePixels(const QRegion &logical, qreal ratio)
{
    QRegion device;
    for (const QRect &r : logical)
        device += toDevicePixels(r, ratio);
    return device;
}

void moveTo(QWidget *window, const QPoint &at)
{
    if (window->property(OutOfSightProperty).toBool()) {
        window->setProperty(OutOfSightProperty, QVariant());
        window->move(at);
        setDeviceShape(window);
        return;
    }
    const QWindow *handle = window->windowHandle();
    if (window->isVisible() && window->pos() != at && handle && handle->transientParent()
        && session() == Session::Wayland) {
        window->hide();
        window->move(at);
        window->show();
        return;
    }
    window->move(at);
}

void moveOffScreen(QWidget *window)
{
    window->move(-window->width(), -window->height());
    // Some managers pull a window wholly off screen back on (kwin, icewm):
    // without a shape it stays out of sight wherever they put it.
    if (onX11() && window->internalWinId()) {
        keepShape(window);
        window->setProperty(OutOfSightProperty, true);
        setDeviceShape(window);
    }
}

std::optional<QPoint> positionOnScreen(const QWidget *window)
{
    const auto *x11 = onX11() ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const WId id = window->internalWinId();
    if (!connection || !id)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(id), root, 0, 0), nullptr);
    if (!origin)
        return std::nullopt;
    const QPoint native(origin->dst_x, origin->dst_y);
    std::free(origin);
    return fromNativePixels(QRect(native, QSize(1, 1))).topLeft();
}

QRect withFrameExtents(const QRect &client, const FrameExtents &extents)
{
    return client.adjusted(-extents.left, -extents.top, extents.right, extents.bottom);
}

bool startSystemMove(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

bool pointerButtonHeld()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return QGuiApplication::mouseButtons() != Qt::NoButton;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t *pointer = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    const std::uint16_t buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
    const bool held = pointer && (pointer->mask & buttons);
    std::free(pointer);
    return held;
}

QRect availableGeometryAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect fromNativePixels(const QRect &native, const QList<ScreenScale> &screens)
{
    for (const ScreenScale &screen : screens) {
        const QPoint origin = screen.logical.topLeft();
        const QRect nativeArea(origin, (QSizeF(screen.logical.size()) * screen.ratio).toSize());
        if (!nativeArea.contains(native.topLeft()))
            continue;
        const QPointF topLeft = QPointF(origin) + QPointF(native.topLeft() - origin) / screen.ratio;
        return QRect(topLeft.toPoint(), (QSizeF(native.size()) / screen.ratio).toSize());
    }
    return native;
}

QRect fromNativePixels(const QRect &native)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return native;
    QList<ScreenScale> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->devicePixelRatio()});
    return fromNativePixels(native, screens);
}

} // namespace Wisplet::WindowSystem
