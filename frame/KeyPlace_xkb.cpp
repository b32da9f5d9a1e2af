// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyPlace.h"

namespace frame {

// X11 and Wayland number the keys as XKB does: the kernel's key code plus 8,
// the same for every layout.
Qt::Key usLessonKeyAt(quint32 nativeScanCode)
{
    switch (nativeScanCode) {
    case 25: return Qt::Key_W;
    case 33: return Qt::Key_P;
    case 56: return Qt::Key_B;
    case 57: return Qt::Key_N;
    case 59: return Qt::Key_Comma;
    case 60: return Qt::Key_Period;
    default: return Qt::Key_unknown;
    }
}

}  // namespace frame
