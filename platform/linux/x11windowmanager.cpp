/*
 * Marks windows and learns their frame sizes by talking to the X server directly. The constructor
 * only sends the atom requests; atomsReady() collects the replies when a method first needs them,
 * and every request then builds on those atoms. requestFrame() must come before frameOf() for the
 * same window, because it records the window for which frameOf() is willing to wait.
 */
#include "platform/linux/x11windowmanager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <cstdlib>
#include <cstring>

namespace {

// One name per value of Atom, in the same order: the constructor sends kAtomNames[i] and its
// answer lands in m_atoms[i].
constexpr const char *kAtomNames[] = {
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",
    "_NET_SUPPORTED",
};

// The root window of the connection's screen: the screen the display name chose.
xcb_window_t RootOf(xcb_connection_t *connection)
{
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    // A null name makes xcb parse $DISPLAY; ":0.1" gives screen 1, so the loop below steps once.
    // When parsing fails, screen 0 is used.
    if (!xcb_parse_display(nullptr, &host, &display, &screen))
        screen = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem && i < screen; ++i)
        xcb_screen_next(&it);
    // A screen number past the last one runs the iterator out and gives XCB_NONE, which
    // atomsReady() treats like having no display.
    return it.rem ? it.data->root : XCB_NONE;
}

} // namespace

X11WindowManager::X11WindowManager()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    m_root = RootOf(m_connection);
    // All requests go out before any reply is read, so they share one round trip. The 0 lets the
    // server create atoms that do not exist yet.
    for (int i = 0; i < AtomCount; ++i)
        m_atomCookies[i] = xcb_intern_atom(
            m_connection, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    xcb_flush(m_connection);
}

X11WindowManager::~X11WindowManager()
{
    if (!m_connection)
        return;
    // The connection belongs to the toolkit and is not closed here. Replies nobody collected must
    // be discarded, or they would stay queued in it.
    if (!m_atomsRead) {
        for (const xcb_intern_atom_cookie_t &cookie : m_atomCookies)
            xcb_discard_reply(m_connection, cookie.sequence);
    }
    if (m_supportAsked)
        xcb_discard_reply(m_connection, m_supportCookie.sequence);
}

bool X11WindowManager::atomsReady()
{
    if (!m_connection || m_root == XCB_NONE)
        return false;
    if (!m_atomsRead) {
        // Set before reading, as a cookie's reply can be fetched only once. An atom whose reply
        // failed stays XCB_NONE, and every later call then returns false.
        m_atomsRead = true;
        for (int i = 0; i < AtomCount; ++i) {
            xcb_intern_atom_reply_t *reply =
                xcb_intern_atom_reply(m_connection, m_atomCookies[i], nullptr);
            m_atoms[i] = reply ? reply->atom : XCB_NONE;
            std::free(reply);
        }
    }
    for (const xcb_atom_t atom : m_atoms) {
        if (atom == XCB_NONE)
            return false;
    }
    return true;
}

void X11WindowManager::keepOffPanels(std::uintptr_t window)
{
    if (!atomsReady())
        return;
    const xcb_atom_t states[] = {m_atoms[NetWmStateSkipTaskbar], m_atoms[NetWmStateSkipPager]};
    // Appending keeps any states the property already holds; replacing would drop them.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window),
                        m_atoms[NetWmState], XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(m_connection);
}

void X11WindowManager::requestFrame(std::uintptr_t window)
{
    if (!atomsReady())
        return;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = m_atoms[NetRequestFrameExtents];
    // The event goes to the root window with the substructure masks because that is where a window
    // manager listens; the window concerned travels inside the event.
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    // Asked along with the first frame request only: m_frameAsked is still XCB_NONE then and is
    // set just below.
    if (!m_supportAsked && m_frameAsked == XCB_NONE) {
        m_supportCookie = xcb_get_property(m_connection, 0, m_root, m_atoms[NetSupported],
                                           XCB_ATOM_ATOM, 0, 4096);
        m_supportAsked = true;
    }
    m_frameAsked = static_cast<xcb_window_t>(window);
    xcb_flush(m_connection);
}

bool X11WindowManager::answersFrameRequests()
{
    if (m_supportAsked) {
        // Cleared first because the cookie is good for one read; later calls return the remembered
        // m_answersFrames.
        m_supportAsked = false;
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(m_connection, m_supportCookie, nullptr);
        if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            for (int i = 0; i < count; ++i)
                m_answersFrames = m_answersFrames || atoms[i] == m_atoms[NetRequestFrameExtents];
        }
        std::free(reply);
    }
    return m_answersFrames;
}

FrameExtents X11WindowManager::frameOf(std::uintptr_t window)
{
    if (!atomsReady())
        return {};
    const auto id = static_cast<xcb_window_t>(window);
    // For a window other than the last one requested, the right side is not evaluated, and the
    // property is read just once without waiting.
    const bool awaited = id == m_frameAsked && answersFrameRequests();
    QElapsedTimer waited;
    waited.start();
    // Each pass asks the server anew, pausing 2 ms between tries, and blocks the calling thread
    // until the property appears or kFrameWaitMs has passed.
    for (;;) {
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, id, m_atoms[NetFrameExtents],
                                                    XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr);
        // Four 32-bit values make 16 bytes: left, right, top and bottom. Anything else counts as
        // no answer yet.
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
            xcb_get_property_value_length(reply) == 16) {
            const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
            const FrameExtents frame{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
            std::free(reply);
            return frame;
        }
        std::free(reply);
        if (!awaited || waited.elapsed() >= kFrameWaitMs)
            return {};
        QThread::msleep(2);
    }
}
