// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Frame.h"
#include "Strips.h"

#include <QImage>
#include <QList>
#include <QString>

namespace filmstrip {

// Plays every script of `strip` from a fresh start on the manual clock and
// renders the strip's screen at `devicePixelRatio`: after each filmed action
// once its animations have ended, for every animation its first, a middle
// and its last tick before it sets its rest places, and the screen as it
// opens.
QList<Frame> film(const Strip &strip, qreal devicePixelRatio);

// The frames side by side at half size, each with its name.
QImage contactSheet(const QList<Frame> &frames);

}  // namespace filmstrip
