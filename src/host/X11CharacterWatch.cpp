// SPDX-FileCopyrightText: 2026 The Wisplet developers
// SPDX-License-Identifier: MIT

#include "host/X11CharacterWatch.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <cstdlib>
#include <memory>
#include "host/XcbReply.h"

#include <xcb/xcb.h>

namespace Wisplet {

namespace {
template<typename T>
using Reply = XcbReply<T>;
} // namespace

/*! The process's one connection for watching other programs' windows.
    Selections are per client: a connection of our own leaves those of the
    host's Qt untouched, and works when Qt does not run on xcb at all. A
    window watched by two watches keeps its selection until both let go. */
class X11Events : public QObject
{
public:
    /*! Null without an X11 display. */
    static X11Events *instance();
    ~X11Events() override;

    xcb_connection_t *connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    void add(X11CharacterWatch *watch) { m_watches.append(watch); }
    void remove(X11CharacterWatch *watch) { m_watches.removeOne(watch); }
    void select(xcb_window_t window);
    void deselect(xcb_window_t window);
    /*! Reads every event that has come, on the next pass of the event loop:
        a reply read meanwhile may have queued some that no socket wake-up announces. */
    void drainSoon();

private:
    X11Events(xcb_connection_t *connection, xcb_window_t root);
    void drain();

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    QSocketNotifier *m_notifier;
    QList<X11CharacterWatch *> m_watches;
    QHash<xcb_window_t, int> m_selected;
    bool m_drainPosted = false;
};

X11Events *X11Events::instance()
{
    static QPointer<X11Events> events;
    static bool tried = false;
    if (!events && !tried && QCoreApplication::instance()) {
        tried = true;
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return nullptr;
        }
        events = new X11Events(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root);
    }
    return events;
}

X11Events::X11Events(xcb_connection_t *connection, xcb_window_t root)
    : QObject(QCoreApplication::instance())   // gone with the application
    , m_connection(connection)
    , m_root(root)
    , m_notifier(new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Events::drain);
}

X11Events::~X11Events()
{
    xcb_disconnect(m_connection);
}

void X11Events::select(xcb_window_t window)
{
    if (m_selected[window]++ > 0)
        return;
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
}

void X11Events::deselect(xcb_window_t window)
{
    const auto it = m_selected.find(window);
    if (it == m_selected.end() || --*it > 0)
        return;
    m_selected.erase(it);
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &none);   // an error if it is gone: ignored
    xcb_flush(m_connection);
}

void X11Events::drainSoon()
{
    xcb_flush(m_connection);
    if (m_drainPosted)
        return;
    m_drainPosted = true;
    QMetaObject::invokeMethod(this, &X11Events::drain, Qt::QueuedConnection);
}

void X11Events::drain()
{
    m_drainPosted = false;
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
        const std::uint8_t type = event->response_type & 0x7f;   // a manager's synthetic notice counts too
        xcb_window_t about = XCB_WINDOW_NONE;
        switch (type) {
        case XCB_CONFIGURE_NOTIFY:
            about = reinterpret_cast<xcb_configure_notify_event_t *>(event.get())->event;
            break;
        case XCB_REPARENT_NOTIFY:
            about = reinterpret_cast<xcb_reparent_notify_event_t *>(event.get())->event;
            break;
        case XCB_MAP_NOTIFY:
            about = reinterpret_cast<xcb_map_notify_event_t *>(event.get())->event;
            break;
        case XCB_UNMAP_NOTIFY:
            about = reinterpret_cast<xcb_unmap_notify_event_t *>(event.get())->event;
            break;
        case XCB_DESTROY_NOTIFY: {
            about = reinterpret_cast<xcb_destroy_notify_event_t *>(event.get())->event;
            m_selected.remove(about);   // nothing left to deselect
            break;
        }
        default:
            continue;   // errors of requests on windows that went away meanwhile, among others
        }
        // A watch may rebuild its chain as it handles an event, never leave the list.
        const QList<X11CharacterWatch *> watches = m_watches;
        for (X11CharacterWatch *watch : watches) {
            if (watch->m_chain.contains(about))
                watch->handle(type);
        }
    }
    xcb_flush(m_connection);
}

X11CharacterWatch::X11CharacterWatch(std::uint32_t window)
    : m_window(window)
{
    if (X11Events *events = X11Events::instance()) {
        events->add(this);
        watchChain();
    }
}

X11CharacterWatch::~X11CharacterWatch()
{
    if (X11Events *events = X11Events::instance()) {
        unwatchChain();
        events->remove(this);
    }
}

void X11CharacterWatch::watchChain()
{
    X11Events *events = X11Events::instance();
    xcb_connection_t *c = events->connection();
    // Selected before the tree is asked, so that a reparent in between is seen.
    xcb_window_t window = m_window;
    while (window != XCB_WINDOW_NONE && window != events->root()) {
        events->select(window);
        m_chain.append(window);
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        window = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    }
    events->drainSoon();
}

void X11CharacterWatch::unwatchChain()
{
    X11Events *events = X11Events::instance();
    for (const std::uint32_t window : std::as_const(m_chain))
        events->deselect(window);
    m_chain.clear();
}

void X11CharacterWatch::handle(std::uint8_t type)
{
    switch (type) {
    case XCB_REPARENT_NOTIFY:
        // A manager took the window into its frame, or let it go: other ancestors carry it now.
        unwatchChain();
        watchChain();
        Q_EMIT moved();
        break;
    case XCB_CONFIGURE_NOTIFY:
    case XCB_MAP_NOTIFY:
        Q_EMIT moved();
        break;
    default:
        Q_EMIT lost();
        break;
    }
}

} // namespace Wisplet
