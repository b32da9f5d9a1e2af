// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowHints.h"

#ifdef COURSEWARE_X11
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#endif

namespace frame {

#ifdef COURSEWARE_X11

namespace {

// The Motif window-manager hints: flags, functions, decorations, input mode, status.
enum : uint32_t {
    // The words of the hint reuse the same bits, so a constant means something only in its own
    // word: 1 << 1 is kDecorationsGiven in the flags, kResize in the functions and kBorder in the
    // decorations.
    kFunctionsGiven = 1 << 0, kDecorationsGiven = 1 << 1,
    kResize = 1 << 1, kMove = 1 << 2, kMinimize = 1 << 3, kMaximize = 1 << 4, kClose = 1 << 5,
    kBorder = 1 << 1, kResizeHandles = 1 << 2, kTitle = 1 << 3, kMenu = 1 << 4,
    kMinimizeBox = 1 << 5, kMaximizeBox = 1 << 6,
};

xcb_atom_t motifHintsAtom(xcb_connection_t *connection)
{
    // The static local asks the server once, over the first caller's connection, and keeps the
    // result for the whole process, including the XCB_ATOM_NONE of a failed lookup.
    static const xcb_atom_t atom = [connection] {
        constexpr char name[] = "_MOTIF_WM_HINTS";
        // The length leaves out the terminating zero, 16 - 1 = 15 characters; false lets the
        // server create the atom if it does not exist yet.
        const auto cookie = xcb_intern_atom(connection, false, sizeof name - 1, name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        // xcb allocates replies with malloc, and free accepts the null of a failed request.
        std::free(reply);
        return found;
    }();
    return atom;
}

}  // namespace

void describeBorderIcons(QWidget &window, BorderIcons icons)
{
    // A build with X11 support can still run on another platform plugin, where there is no xcb
    // connection to write to.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t atom = motifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return;
    // The same functions as Qt gives these flags, with the decorations beside them.
    const std::array<uint32_t, 5> hints =
        icons == BorderIcons::None
            ? std::array<uint32_t, 5>{kFunctionsGiven | kDecorationsGiven, kMove | kResize,
                                      kBorder | kResizeHandles | kTitle, 0, 0}
            : std::array<uint32_t, 5>{kFunctionsGiven | kDecorationsGiven,
                                      kMove | kResize | kMinimize | kMaximize | kClose,
                                      kBorder | kResizeHandles | kTitle | kMenu | kMinimizeBox
                                          | kMaximizeBox,
                                      0, 0};
    // winId() creates the native window if there is none yet. Replace mode overwrites all five
    // words, including those Qt may have set.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom,
                        atom, 32, hints.size(), hints.data());
    // xcb only queues the request; without the flush it could wait in the buffer.
    xcb_flush(connection);
}

#else

void describeBorderIcons(QWidget &, BorderIcons) {}

#endif

}  // namespace frame
