// SPDX-License-Identifier: GPL-3.0-or-later
// A window manager that frames every window late, in the order that once made
// the quit question open off-centre: it first reparents a new window into a
// 1×1 frame and says so with a configure notice, and only SECONDS later gives
// the frame its real size and sets _NET_FRAME_EXTENTS. Until then the frame
// margins a program can compute are negative.
//
//   late-frame-wm SECONDS      (on $DISPLAY, until killed)
//
// Dialogs get a frame of another width than the windows they open over, so
// that the frame of the window behind is no good guess of theirs. A window
// asks for its client area's place (static gravity, as Qt does) and is
// framed around it.

#include "xcb-atom.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs a small X window manager from a single-threaded loop in main, with one map of clients keyed
// by client window as its shared state. A map request enters through manage, which builds the
// frame and records a deadline; the loop compares that deadline with the clock and calls settle
// once it has passed. Configure requests only change the recorded client rectangle. Each of these
// paths ends in place, which turns the rectangle into X requests and then tells the client where
// it is. Root events must be selected before the loop starts, since that selection brings in the
// first map requests.
struct Extents {
    uint32_t left, right, top, bottom;
};
// In member order left, right, top, bottom: a 400×300 client gets a 405×325 frame as a window and
// a 412×339 one as a dialog.
constexpr Extents kWindowFrame{2, 3, 21, 4}, kDialogFrame{7, 5, 30, 9};

xcb_connection_t *connection;
xcb_screen_t *screen;

xcb_atom_t atom(const char *name) { return xcbAtom(connection, name); }

using Clock = std::chrono::steady_clock;

// The rectangle stays the same when the frame settles; only the frame grows outwards around it.
// The window itself is the map's key.
struct Client {
    xcb_window_t frame;
    Extents extents;
    int x, y, width, height;  // the client area, in root coordinates
    bool settled;             // its frame has its real size
    Clock::time_point settleAt;
};

std::map<xcb_window_t, Client> clients;

// Once a window is inside a frame, the server's own configure events give its position relative to
// that frame. This synthetic event carries root coordinates instead, so the client learns its
// place on the screen.
void tellClient(xcb_window_t window, const Client &client)
{
    xcb_configure_notify_event_t event{};
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = window;
    event.window = window;
    event.x = static_cast<int16_t>(client.x);
    event.y = static_cast<int16_t>(client.y);
    event.width = static_cast<uint16_t>(client.width);
    event.height = static_cast<uint16_t>(client.height);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// Puts the frame where the client area asks to be: a 1×1 frame at the
// client's corner until settled, then the real frame around it.
void place(xcb_window_t window, const Client &client)
{
    if (client.settled) {
        const Extents &e = client.extents;
        // The subtraction is signed because a frame may start off screen. A client at 100,50 with
        // kWindowFrame puts the frame at 98,29; one at 0,0 puts it at -2,-21, which survives the
        // cast as two's complement.
        const uint32_t frame[] = {uint32_t(client.x - int(e.left)), uint32_t(client.y - int(e.top)),
                                  uint32_t(client.width) + e.left + e.right,
                                  uint32_t(client.height) + e.top + e.bottom};
        xcb_configure_window(connection, client.frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             frame);
        // Relative to the frame, so offsetting by the left and top margins brings the client back
        // to client.x, client.y on the root.
        const uint32_t inside[] = {e.left, e.top, uint32_t(client.width), uint32_t(client.height)};
        xcb_configure_window(connection, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             inside);
    } else {
        const uint32_t frame[] = {uint32_t(client.x), uint32_t(client.y), 1, 1};
        xcb_configure_window(connection, client.frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             frame);
        // Only the size is sent: the client still sits at 0,0 in its frame, where manage
        // reparented it. With a client 400 wide, the right margin works out as 1 - 400 = -399.
        const uint32_t size[] = {uint32_t(client.width), uint32_t(client.height)};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             size);
    }
    tellClient(window, client);
}

void manage(xcb_window_t window, Clock::duration delay)
{
    // A window that was unmapped and asks to be shown again keeps its frame, its rectangle and its
    // original deadline; a second frame is never made for it.
    if (auto known = clients.find(window); known != clients.end()) {
        xcb_map_window(connection, window);
        xcb_map_window(connection, known->second.frame);
        return;
    }
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    // There is no reply if the window was destroyed before the request reached the server.
    if (!geometry)
        return;
    xcb_get_property_reply_t *transientFor = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    // Only the property's presence counts, not which window it names. A missing property has
    // length 0 and gives the ordinary frame.
    const bool dialog = transientFor && xcb_get_property_value_length(transientFor) > 0;
    std::free(transientFor);
    Client client{xcb_generate_id(connection), dialog ? kDialogFrame : kWindowFrame, geometry->x,
                  geometry->y, geometry->width, geometry->height, false, Clock::now() + delay};
    std::free(geometry);
    // The root's selection covers only its direct children. Without the same one on the frame,
    // later map and configure requests of the reparented client would bypass this program, and its
    // unmapping and destruction would go unnoticed.
    const uint32_t frameEvents[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT
                                    | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, client.frame, screen->root, client.x,
                      client.y, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_EVENT_MASK, frameEvents);
    xcb_reparent_window(connection, window, client.frame, 0, 0);
    xcb_map_window(connection, window);
    xcb_map_window(connection, client.frame);
    // The server refuses focus to a window that is not viewable, so both the client and its frame
    // must be mapped first.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    clients[window] = client;
    place(window, client);
}

void settle(xcb_window_t window, Client &client, xcb_atom_t frameExtents)
{
    // Set before place is called, which chooses between the tiny and the real frame by this flag.
    client.settled = true;
    const Extents &e = client.extents;
    const uint32_t extents[] = {e.left, e.right, e.top, e.bottom};
    // Sent before the frame is resized, so the new extents are already on the window when the
    // configure notice arrives.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, frameExtents,
                        XCB_ATOM_CARDINAL, 32, 4, extents);
    place(window, client);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: late-frame-wm SECONDS\n");
        return 2;
    }
    // Fractions are kept: "0.5" gives 500 ms. Text that is not a number reads as 0, and frames
    // then settle on the next pass of the loop.
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::atof(argv[1])));

    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "late-frame-wm: cannot open the display\n");
        return 1;
    }
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

    const uint32_t rootEvents[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT
                                   | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    // The server grants substructure redirection on a root window to one client at a time. The
    // checked request waits for the answer, so a refusal is found here.
    if (xcb_generic_error_t *error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, screen->root,
                                                             XCB_CW_EVENT_MASK, rootEvents))) {
        std::fprintf(stderr, "late-frame-wm: another window manager is running\n");
        std::free(error);
        return 1;
    }

    // Announce what the frames will carry, and that a window manager runs.
    const xcb_atom_t frameExtents = atom("_NET_FRAME_EXTENTS");
    const xcb_atom_t supported[] = {frameExtents, atom("_NET_SUPPORTING_WM_CHECK")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, atom("_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 2, supported);
    const xcb_window_t check = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, screen->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The root names the check window and the check window names itself; clients compare the two
    // to tell a running window manager from a leftover property.
    for (xcb_window_t window : {screen->root, check})
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                            atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1, &check);
    xcb_flush(connection);

    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!xcb_connection_has_error(connection)) {
        const auto now = Clock::now();
        // settle changes clients in place and adds or removes none, so the iteration stays valid.
        for (auto &[window, client] : clients)
            if (!client.settled && client.settleAt <= now)
                settle(window, client, frameExtents);
        xcb_flush(connection);

        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            // The high bit only marks events sent by another client with SendEvent; without it
            // both kinds reach the same case.
            switch (event->response_type & ~0x80) {
            case XCB_MAP_REQUEST:
                manage(reinterpret_cast<xcb_map_request_event_t *>(event)->window, delay);
                break;
            case XCB_CONFIGURE_REQUEST: {
                auto *request = reinterpret_cast<xcb_configure_request_event_t *>(event);
                // Fields outside the mask keep their recorded values. The position is taken as the
                // client area's place on the root, so asking for x = 300 puts a settled
                // kWindowFrame at 298. An unsettled client moves too, but its frame stays 1×1.
                if (auto managed = clients.find(request->window); managed != clients.end()) {
                    Client &client = managed->second;
                    if (request->value_mask & XCB_CONFIG_WINDOW_X) client.x = request->x;
                    if (request->value_mask & XCB_CONFIG_WINDOW_Y) client.y = request->y;
                    if (request->value_mask & XCB_CONFIG_WINDOW_WIDTH) client.width = request->width;
                    if (request->value_mask & XCB_CONFIG_WINDOW_HEIGHT) client.height = request->height;
                    place(request->window, client);
                } else {
                    // The server reads one value per set mask bit, lowest bit first, so the pushes
                    // must keep the order x, y, width, height. A request for width and height
                    // alone yields two values. Border and stacking bits are masked out, as no
                    // values are pushed for them.
                    std::vector<uint32_t> values;
                    const uint16_t mask = request->value_mask
                        & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                           | XCB_CONFIG_WINDOW_HEIGHT);
                    if (mask & XCB_CONFIG_WINDOW_X) values.push_back(uint32_t(request->x));
                    if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(uint32_t(request->y));
                    if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(request->width);
                    if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(request->height);
                    xcb_configure_window(connection, request->window, mask, values.data());
                }
                break;
            }
            // The entry stays in the map, so a later map request finds the existing frame. Frames
            // are not keys, so their own unmap notices match nothing here.
            case XCB_UNMAP_NOTIFY: {
                auto *notice = reinterpret_cast<xcb_unmap_notify_event_t *>(event);
                if (auto managed = clients.find(notice->window); managed != clients.end())
                    xcb_unmap_window(connection, managed->second.frame);
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                auto *notice = reinterpret_cast<xcb_destroy_notify_event_t *>(event);
                if (auto managed = clients.find(notice->window); managed != clients.end()) {
                    // The frame belongs to this program and would outlive its client.
                    xcb_destroy_window(connection, managed->second.frame);
                    clients.erase(managed);
                }
                break;
            }
            }
            std::free(event);
        }
        xcb_flush(connection);
        // The 10 ms limit lets deadlines be noticed when no event arrives. It also bounds the wait
        // for events that xcb has already read into its own queue, which poll cannot see on the
        // socket.
        poll(&descriptor, 1, 10);
    }
    return 0;
}
