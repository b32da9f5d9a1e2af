#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class ScreenRegistry;

// Starting for a projector: every window of the courseware enlarged by the
// same factor, as far as all of them fit the screen, and the whole layout
// centred on it. Sizes and places in device pixels unless said otherwise;
// window managers draw their frames unscaled.
namespace app {

// Where the windows lie, in layout pixels: from the top-left corner of the
// outermost frames to the far edge of the farthest client area (the frame
// adds the classic frame's size to it at any scale).
QRect layoutBounds(ScreenRegistry &screens);

// The largest scale, in steps of 25 % and never below 100 %, at which
// `bounds` and its frames fit `available`.
qreal fittingScale(const QSize &bounds, const QSize &available);

// How far, in layout pixels, every window moves so that `bounds` at `scale`
// lies centred on `available`.
QPoint centringShift(const QRect &bounds, const QRect &available, qreal scale);

// Moves every screen by `shift`, before any is shown.
void shiftWindows(ScreenRegistry &screens, QPoint shift);

}  // namespace app
