// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyPlace.h"

namespace frame {

// A browser hands Qt no scan code: in the page the keys go by the key Qt
// names alone.
Qt::Key usLessonKeyAt(quint32) { return Qt::Key_unknown; }

}  // namespace frame
