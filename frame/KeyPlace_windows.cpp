// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyPlace.h"

namespace frame {

// Windows hands on the keyboard's own scan codes (set 1), the same for every
// layout; its virtual keys follow the layout (a French W is VK_Z).
Qt::Key usLessonKeyAt(quint32 nativeScanCode)
{
    switch (nativeScanCode) {
    case 0x11: return Qt::Key_W;
    case 0x19: return Qt::Key_P;
    case 0x30: return Qt::Key_B;
    case 0x31: return Qt::Key_N;
    case 0x33: return Qt::Key_Comma;
    case 0x34: return Qt::Key_Period;
    default: return Qt::Key_unknown;
    }
}

}  // namespace frame
