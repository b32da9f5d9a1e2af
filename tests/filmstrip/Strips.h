// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the filmstrip films: for every screen, one or more scripts played
// from a fresh start of the program. Each script names the actions that
// reach the screen (not filmed) and the actions whose outcome is filmed.

#include "screens/ScreenRegistry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace filmstrip {

struct Action {
    QString name;
    std::function<void(ScreenRegistry &)> run;
    bool filmed = true;
};

struct Script {
    QString name;
    QList<Action> actions;
};

struct Strip {
    QString screen;
    // The names of the screen's animation timers; the tool waits for them
    // after each action.
    QStringList timers;
    QList<Script> scripts;
};

QList<Strip> strips();

}  // namespace filmstrip
