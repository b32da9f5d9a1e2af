// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's start-up, the one every main goes through: the program's own
// entry, the tests, the monkey, the filmstrip and the benchmark. Each says
// which of the program's parts it replaces (StandIns); the rest is the real
// program's.

#include "frame/Dialogs.h"
#include "frame/Errors.h"
#include "frame/Scheduler.h"
#include "screens/ScreenRegistry.h"

#include <QApplication>
#include <QIcon>

#include <functional>
#include <memory>

namespace app {

namespace detail {
// What the platform needs settled before the application exists, and told
// once it does: a desktop's session (Startup_desktop.cpp) or a web page
// (Startup_web.cpp), chosen by the build.
void preparePlatform();
void applicationCreated();

// Runs prepareProcess() before the application it is a base of exists.
struct PreparedProcess {
    PreparedProcess();
};
}  // namespace detail

// The application, settled before it exists and set up once it does: the
// program's own font configuration; on a desktop, X11 where it is available,
// since window positions must hold and Wayland does not let clients choose
// them; where no session bus runs, D-Bus kept from starting one; where no
// runtime folder is named, Qt kept from making one; a plain message, and
// status 1, where there is no display to show the program on; then the
// application's title, style, icon and fonts, and the program ended only by
// its main screen.
class Application : private detail::PreparedProcess, public QApplication {
public:
    Application(int &argc, char **argv);
};

// Ends the program with status 0 once the current handler has returned,
// whatever screens are open.
void endProgram();

// What a run puts in place of the program's own parts; the program itself
// keeps every default.
struct StandIns {
    frame::Scheduler *clock = nullptr;  // none: real time
    frame::ErrorReporter reportError = frame::showPlatformError;
    std::function<void()> endProgram = app::endProgram;
};

// The courseware, once the Application exists: every screen built, errors
// reported, and the desktop's request to end the program answered.
class Program {
public:
    explicit Program(StandIns standIns = {});
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Shows the main menu.
    void start() { screens.start(); }

private:
    std::unique_ptr<frame::QtScheduler> realTime_;  // when no clock stands in
    std::unique_ptr<QObject> endOnQuitRequest_;

public:
    ScreenRegistry screens;
};

// The application's window icon, 32×32, which the screens that carry an
// icon show.
QIcon windowIcon();

}  // namespace app
