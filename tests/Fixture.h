#pragma once

// A whole courseware on a manual clock: nothing ticks until the test
// advances time, so every run is the same and takes microseconds.

#include "app/ScreenRegistry.h"
#include "frame/Scheduler.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

struct Courseware {
    frame::ManualScheduler clock;
    int programEnded = 0;  // times the main screen's close ended the program
    QStringList errors;    // what the default error handler was asked to show
    ScreenRegistry screens{clock, [this] { ++programEnded; }};

    Courseware()
    {
        frame::setErrorReporter([this](const QString &message) { errors << message; });
        screens.start();
    }
    ~Courseware() { frame::setErrorReporter({}); }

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

// Clicks the centre of `control`, routed through its screen's window.
inline void clickOn(QWidget &control)
{
    clickAt(*control.window(), control.mapTo(control.window(), control.rect().center()));
}

// Runs the test with the program's own fonts installed.
#define COURSEWARE_TEST_MAIN(TestClass)                                  \
    int main(int argc, char **argv)                                      \
    {                                                                    \
        QApplication app(argc, argv);                                    \
        QApplication::setStyle(QStringLiteral("Fusion"));                \
        frame::installFonts();                                           \
        TestClass test;                                                  \
        return QTest::qExec(&test, argc, argv);                          \
    }
