// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "frame/Screen.h"

#include <memory>
#include <optional>

class QObject;
class ScreenRegistry;

// Starting for a projector: every window of the courseware enlarged by the
// same factor, as far as all of them fit the screen the teacher means, and
// the whole layout centred on it; and, with or without it, the windows kept
// inside their screens while screens come, go and change.
namespace app {

// Where the windows lie, in layout pixels: from the top-left corner of the
// outermost frames to the far edge of the farthest client area (the frame
// adds the classic frame's size to it at any scale).
QRect layoutBounds(ScreenRegistry &screens);

// The frame a layout allows for around each window: the classic one, unscaled.
inline constexpr QSize kClassicFrame(frame::kFrameWidth, frame::kFrameHeight);

// The largest scale at which `bounds` and its frames (`frame` each, unscaled)
// fit `available`; 1 for no bounds.
qreal exactFittingScale(const QSize &bounds, const QSize &available, const QSize &frame = kClassicFrame);

// The largest scale, in steps of 25 % and never below 100 %, at which
// `bounds` (layout pixels) and its frames fit `available` (device pixels).
qreal fittingScale(const QSize &bounds, const QSize &available);

// How far, in layout pixels, every window moves so that `bounds` and its
// frames lie centred on `available`, the free area of a screen as the
// program scaled by `scale` sees it (Qt counts a screen's layout pixels from
// its own corner), never past its top-left corner.
QPoint centringShift(const QRect &bounds, const QRect &available, qreal scale,
                     const QSize &frame = kClassicFrame);

// Moves every screen by `shift`.
void shiftWindows(ScreenRegistry &screens, QPoint shift);

// A screen as the choice sees it.
struct Display {
    QString name;
    QRect available;  // the free area, inside task bars and panels
    bool primary = false;
};

// The display the projector start uses: the one named `wanted` (its name,
// or its number from 1 in the order given) where one is named; otherwise
// the only one; otherwise, beside the primary screen (the desktop's main
// screen, as a rule a laptop's own panel), the other one with the largest
// free area, the first of equals. Nothing where `wanted` names none.
std::optional<qsizetype> projectorDisplay(const QList<Display> &displays, const QString &wanted);

// The application's screens, in its order.
QList<Display> displays();

// The displays, one line each, for a message.
QString describeDisplays(const QList<Display> &displays);

// The scale and screen of a projector start, measured by a program that
// runs unscaled; a message where the teacher named no screen there is.
struct ProjectorStart {
    qreal scale = 1;
    QString screen;
    QString failure;
};
ProjectorStart chooseProjectorStart(ScreenRegistry &screens, const QString &wanted);

// Keeps every window inside its screen while the program runs, from now
// until the returned object is destroyed. For a projector start, on the
// screen named `projector` (its scale already set): every window keeps its
// size (no maximising a fixed layout), and the layout is centred there now
// and again whenever screens change; back on the primary's neighbour while
// that screen is gone; each window pushed inside the screen where the
// layout no longer fits. Otherwise the windows stay where they are, and only
// one that a change leaves outside every screen is pushed inside the one
// that holds most of it.
std::unique_ptr<QObject> keepWindowsOnScreen(ScreenRegistry &screens,
                                             const std::optional<QString> &projector);

}  // namespace app
