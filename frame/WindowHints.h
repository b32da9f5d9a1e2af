// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace frame {

enum class BorderIcons { None, Default };

// Tells the window manager which boxes the title bar of `window` has: on X11
// the Motif decorations, which Qt leaves unset for a title bar without boxes.
// Call whenever the native window is created; elsewhere it does nothing.
void describeBorderIcons(QWidget &window, BorderIcons icons);

}  // namespace frame
