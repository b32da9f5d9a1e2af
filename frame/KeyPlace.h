// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <Qt>

namespace frame {

// The lesson's letter key that a US keyboard has at the place of the key
// with this native scan code, or Qt::Key_unknown. A presenter's clicker
// sends the place of a key, not its letter: on an Arabic or French layout
// its blank-screen button's "." or B gives another character, at the same
// place. Each platform numbers the places its own way (KeyPlace_*.cpp).
Qt::Key usLessonKeyAt(quint32 nativeScanCode);

}  // namespace frame
