#pragma once

// What the program does before it builds its screens, shared by the
// program's entry and the start-up benchmark.
namespace app {

// What must be settled before the application exists: window positions must
// hold, which Wayland does not let clients choose, so X11 is preferred where
// it is available.
void prepareProcess();

// The application's title, style, icon, fonts and default error handler.
void setUpApplication();

// Ends the program with status 0 once the current handler has returned,
// whatever screens are open.
void endProgram();

}  // namespace app
