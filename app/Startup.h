#pragma once

// What the program does before it builds its screens, shared by the
// program's entry and the start-up benchmark.
namespace app {

// Window positions must hold, which Wayland does not let clients choose:
// prefer X11 where it is available. Call before the application exists.
void preferX11();

// The application's title, style, icon, fonts and default error handler.
void setUpApplication();

// Ends the program with status 0 once the current handler has returned,
// whatever screens are open.
void endProgram();

}  // namespace app
