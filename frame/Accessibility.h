#pragma once

// What assistive technology hears of the frame's own controls. Labels are
// static text named by their words; pictures are graphics named and described
// by the text written beside their source; panels are named groups where they
// mean something and unnamed fillers where they only decorate; clickable
// panels and pictures offer the press action, which runs their click handler.
// Buttons keep Qt's own accessible buttons.

#include <QString>

class QWidget;

namespace frame {

// Makes the frame's controls known to Qt's accessibility; safe to call again.
void installAccessibility();

// Tells assistive technology that `control`, brought in by a motion, has come
// to rest where the learner sees it.
void announceAtRest(QWidget &control);

}  // namespace frame
