// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A whole courseware on a manual clock: nothing ticks until the test
// advances time, so every run is the same and takes microseconds.

#include "app/Startup.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <functional>
#include <map>
#include <utility>

struct Courseware {
    frame::ManualScheduler clock;
    int programEnded = 0;  // times the main screen's close ended the program
    QStringList errors;    // what the default error handler was asked to show
    app::Program program{{.clock = &clock,
                          .reportError = [this](const QString &message) { errors << message; },
                          .endProgram = [this] { ++programEnded; }}};
    ScreenRegistry &screens = program.screens;

    Courseware() { program.start(); }

    frame::Screen &screen(const QString &name) const
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name)
                if (auto *found = dynamic_cast<frame::Screen *>(widget))
                    return *found;
        qFatal("no screen named %s", qPrintable(name));
    }

    // The pile of open screens, bottom to top, by name ("Form1", "Form5").
    QStringList pile() const
    {
        QStringList names;
        for (const frame::Screen *screen : screens.navigator.pile())
            names << screen->objectName();
        return names;
    }
};

// Clicks at `pos` in `screen`'s own coordinates, as the mouse would: the press
// goes to whatever control lies under the pointer.
inline void clickAt(QWidget &screen, QPoint pos)
{
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, pos);
}

inline void doubleClickAt(QWidget &screen, QPoint pos)
{
    QTest::mouseDClick(screen.windowHandle(), Qt::LeftButton, {}, pos);
}

// Where the point `at` of `control`, in the control's own coordinates, lies
// in its screen.
inline QPoint placeOf(const QWidget &control, QPoint at)
{
    return control.mapTo(control.window(), at);
}

// Where the centre of `control` lies in its screen.
inline QPoint placeOf(const QWidget &control) { return placeOf(control, control.rect().center()); }

// Clicks `control` at `at` (its own coordinates), routed through its screen's
// window: whatever lies on top there takes the press, as with the mouse.
inline void clickOn(QWidget &control, QPoint at)
{
    clickAt(*control.window(), placeOf(control, at));
}

// Clicks the centre of `control`, routed through its screen's window.
inline void clickOn(QWidget &control) { clickOn(control, control.rect().center()); }

// The control of `screen` that the layout table names `name`.
inline QWidget &controlOf(const QWidget &screen, const QString &name)
{
    auto *control = screen.findChild<QWidget *>(name);
    if (!control)
        qFatal("no control named %s", qPrintable(name));
    return *control;
}

// The timer of `screen` that its timer table names `name`.
inline frame::TTimer &timerOf(const frame::Screen &screen, const QString &name)
{
    for (const auto &[timerName, timer] : screen.timers())
        if (timerName == name)
            return *timer;
    qFatal("no timer named %s", qPrintable(name));
}

// Controls and timers named as a test speaks of them, so that a failed
// comparison lists "Image5" and not an address.
using NamedControls = QList<std::pair<QString, QWidget *>>;
using NamedTimers = QList<std::pair<QString, const frame::TTimer *>>;

// The controls of `screen` named `names`, in that order.
inline NamedControls controls(const QWidget &screen, const QStringList &names)
{
    NamedControls found;
    for (const QString &name : names)
        found.append({name, &controlOf(screen, name)});
    return found;
}

inline QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// The names of the shown controls among `controls`, sorted: tests state what
// a step shows, not the order the list happens to hold them in.
inline QStringList shown(const NamedControls &controls)
{
    QStringList names;
    for (const auto &[name, control] : controls)
        if (!control->isHidden())
            names << name;
    return sorted(names);
}

// The names of the enabled timers among `timers`, in their listed order.
inline QStringList running(const NamedTimers &timers)
{
    QStringList names;
    for (const auto &[name, timer] : timers)
        if (timer->enabled())
            names << name;
    return names;
}

// The names of `screen`'s enabled timers, in the order of its timer table.
inline QStringList running(const frame::Screen &screen)
{
    NamedTimers timers;
    for (const auto &[name, timer] : screen.timers())
        timers.append({name, timer});
    return running(timers);
}

// The actions a screen's tests may name in a script, by word.
using Actions = std::map<QString, std::function<void()>>;

// The action that clicks `control`, at its centre or at `at` (its own
// coordinates).
inline std::function<void()> clicking(QWidget &control)
{
    return [&control] { clickOn(control); };
}

inline std::function<void()> clicking(QWidget &control, QPoint at)
{
    return [&control, at] { clickOn(control, at); };
}

// Plays `script`, words separated by blanks: "wait" lets every running
// animation finish (the clock moves on 10 s); any other word is one of
// `actions`, and an unknown word fails the test.
inline void play(Courseware &c, const Actions &actions, const QString &script)
{
    for (const QString &word : script.split(u' ', Qt::SkipEmptyParts)) {
        if (word == "wait") {
            c.clock.advance(10'000);
            continue;
        }
        const auto action = actions.find(word);
        if (action == actions.end())
            QFAIL(qPrintable("unknown action " + word));
        action->second();
    }
}

// `actions` played `times` times over, as one script.
inline QString repeated(const QString &actions, int times)
{
    QStringList script;
    for (int i = 0; i < times; ++i)
        script << actions;
    return script.join(u' ');
}

// The first `n` steps of a screen whose Next is named "Next": its opening
// animation, then Next `n` times, each animation finished.
inline QString steps(int n) { return ("wait " + repeated("Next wait", n)).trimmed(); }

// Runs the test in the program's own application: its fonts, style and icon.
#define COURSEWARE_TEST_MAIN(TestClass)                                  \
    int main(int argc, char **argv)                                      \
    {                                                                    \
        app::Application application(argc, argv);                        \
        TestClass test;                                                  \
        return QTest::qExec(&test, argc, argv);                          \
    }
