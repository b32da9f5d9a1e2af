#pragma once

#include <QIcon>

// What the program does before it builds its screens, shared by the
// program's entry and the start-up benchmark.
namespace app {

// What must be settled before the application exists: the program's own
// font configuration; X11 where it is available, since window positions
// must hold and Wayland does not let clients choose them; where no
// session bus runs, D-Bus kept from starting one for the program; where no
// runtime folder is named, Qt kept from making one; and a plain message, and
// status 1, where there is no display to show the program on.
void prepareProcess();

// The application's title, style, icon, fonts and default error handler.
void setUpApplication();

// The application's window icon, 32×32, which the screens that carry an
// icon show.
QIcon windowIcon();

// Ends the program with status 0 once the current handler has returned,
// whatever screens are open.
void endProgram();

}  // namespace app
