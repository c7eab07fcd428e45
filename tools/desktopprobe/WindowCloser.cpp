/*
 * Finds the shown windows of one class among the direct children of each X screen's root and sends
 * each a close request. closeAll() opens its own connection, looks up the two protocol atoms once,
 * filters the windows with isShown() and windowClassOf(), and disconnects before returning. A
 * query that gets no reply makes its window or screen be skipped.
 */
#include "tools/desktopprobe/WindowCloser.h"

#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kelmaro {

namespace {

// XCB hands over replies allocated with malloc, so they must be released with free, not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The class half of WM_CLASS ("instance\0class\0").
QString windowClassOf(xcb_connection_t* c, xcb_window_t window) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr),
        &std::free);
    if (!reply) return {};
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // The lengths are bounded because the property need not end in a NUL. For "app\0App\0" the
    // length is 8 and instanceEnd is 3, so the class starts at 4 and runs 3 bytes; a bare "app"
    // gives 4 >= 3 and yields an empty string.
    const int instanceEnd = static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    if (instanceEnd + 1 >= length) return {};
    return QString::fromLatin1(text + instanceEnd + 1,
                               static_cast<int>(strnlen(text + instanceEnd + 1, length - instanceEnd - 1)));
}

bool isShown(xcb_connection_t* c, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

int WindowCloser::closeAll(const QString& windowClass) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        // A failed xcb_connect still returns an object that has to be released.
        xcb_disconnect(c);
        return -1;
    }
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    int asked = 0;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens)) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, screens.data->root), nullptr), &std::free);
        if (!tree) continue;
        const xcb_window_t* windows = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (!isShown(c, windows[i]) || windowClassOf(c, windows[i]) != windowClass) continue;
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = windows[i];
            message.type = protocols;
            message.data.data32[0] = deleteWindow;
            message.data.data32[1] = XCB_CURRENT_TIME;
            // With an empty event mask the X server delivers the event to the client that created
            // the window.
            xcb_send_event(c, 0, windows[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
            // Counts requests queued, not windows that have closed; the application may still be
            // running on return.
            ++asked;
        }
    }
    // Sent events may still sit in XCB's output buffer, so they must be flushed before the
    // connection is closed.
    xcb_flush(c);
    xcb_disconnect(c);
    return asked;
}

}  // namespace kelmaro
