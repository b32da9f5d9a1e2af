// SPDX-License-Identifier: GPL-3.0-or-later
// Two desktop panels, as a task bar and a top bar are: dock windows across
// the top and the bottom of the X screen that reserve their strips with
// _NET_WM_STRUT_PARTIAL, so that the window manager takes them out of the
// free area (_NET_WORKAREA) and keeps windows off them.
//
//   panel TOP BOTTOM      (heights in pixels, on $DISPLAY, until killed)

#include "xcb-atom.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

xcb_connection_t *connection;

xcb_atom_t atom(const char *name) { return xcbAtom(connection, name); }

void dock(const xcb_screen_t &screen, int y, int height, bool top)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t background[] = {screen.black_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, int16_t(y),
                      screen.width_in_pixels, uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen.root_visual, XCB_CW_BACK_PIXEL, background);
    const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &type);
    // left, right, top, bottom, then the start and end of each strip.
    const uint32_t last = screen.width_in_pixels - 1u;
    const uint32_t strut[12] = {0, 0, top ? uint32_t(height) : 0, top ? 0 : uint32_t(height),
                                0, 0, 0, 0, 0, top ? last : 0, 0, top ? 0 : last};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut);
    xcb_map_window(connection, window);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: panel TOP BOTTOM\n");
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "panel: no display\n");
        return 1;
    }
    const xcb_screen_t &screen = *xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const int top = std::atoi(argv[1]), bottom = std::atoi(argv[2]);
    dock(screen, 0, top, true);
    dock(screen, screen.height_in_pixels - bottom, bottom, false);
    xcb_flush(connection);
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection))
        std::free(event);
    return 0;
}
