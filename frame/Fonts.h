// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace frame {

// The screen font: the stand-in for "MS Sans Serif" at `pixelSize`.
QFont screenFont(int pixelSize, bool bold = false);
// Makes the embedded fonts the only ones the program sees (where Qt draws
// through fontconfig); call before the application exists.
void useOwnFontConfiguration();
// Registers the embedded font files; call once after the application exists.
void installFonts();

}  // namespace frame
