// SPDX-License-Identifier: GPL-3.0-or-later
// The time a step back and a restart take, on every screen with steps, from
// each of its steps: the key's handling (the replay of the screen's title and
// steps on the fast clock) and the drawing of the whole screen that follows.
//
//   bench-step-back [runs]        (default 50; any platform, offscreen too)
//
// Prints one line per screen and key with the median and the longest of each,
// then the longest of all.

#include "app/Startup.h"

#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Lesson {
    const char *screen;
    std::function<void(ScreenRegistry &)> open;
    frame::Screen &(*of)(ScreenRegistry &);
    QPushButton &(*next)(ScreenRegistry &);
    int steps;
};

void toForm3(ScreenRegistry &s)
{
    s.Form1.Button1Click();
    for (int i = 0; i < 7; ++i)
        s.Form2.Button2Click();
}

const Lesson lessons[] = {
    {"Form2", [](ScreenRegistry &s) { s.Form1.Button1Click(); },
     [](ScreenRegistry &s) -> frame::Screen & { return s.Form2; },
     [](ScreenRegistry &s) -> QPushButton & { return s.Form2.Button2; }, 6},
    {"Form3", toForm3, [](ScreenRegistry &s) -> frame::Screen & { return s.Form3; },
     [](ScreenRegistry &s) -> QPushButton & { return s.Form3.Button5; }, 0},
    {"Form4", [](ScreenRegistry &s) { toForm3(s); s.Form3.Button5Click(); },
     [](ScreenRegistry &s) -> frame::Screen & { return s.Form4; },
     [](ScreenRegistry &s) -> QPushButton & { return s.Form4.Button1; }, 5},
    {"Form5", [](ScreenRegistry &s) { s.Form1.Button2Click(); },
     [](ScreenRegistry &s) -> frame::Screen & { return s.Form5; },
     [](ScreenRegistry &s) -> QPushButton & { return s.Form5.Button1; }, 3},
    {"Form6", [](ScreenRegistry &s) { s.Form1.Button3Click(); },
     [](ScreenRegistry &s) -> frame::Screen & { return s.Form6; },
     [](ScreenRegistry &s) -> QPushButton & { return s.Form6.Button1; }, 6},
    {"Form8", [](ScreenRegistry &s) { s.Form1.Button4Click(); s.Form7.Panel3Click(); },
     [](ScreenRegistry &s) -> frame::Screen & { return s.Form8; },
     [](ScreenRegistry &s) -> QPushButton & { return s.Form8.Button1; }, 6},
    {"Form9", [](ScreenRegistry &s) { s.Form1.Button4Click(); s.Form7.Panel4Click(); },
     [](ScreenRegistry &s) -> frame::Screen & { return s.Form9; },
     [](ScreenRegistry &s) -> QPushButton & { return s.Form9.Button2; }, 4},
};

struct Timing {
    double handleMs, paintMs;
};

void press(frame::Screen &screen, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&screen, &event);
}

// One key pressed on `lesson`'s screen after `steps` steps, each at rest.
Timing measure(const Lesson &lesson, int steps, Qt::Key key)
{
    frame::ManualScheduler clock;
    app::Program program({.clock = &clock, .reportError = [](const QString &) {}, .endProgram = [] {}});
    program.start();
    lesson.open(program.screens);
    clock.advance(10'000);
    frame::Screen &screen = lesson.of(program.screens);
    screen.showScreen();
    for (int i = 0; i < steps; ++i) {
        lesson.next(program.screens).click();
        clock.advance(10'000);
    }
    screen.grab();  // every picture on it decoded once, as on the way forward
    QElapsedTimer timer;
    timer.start();
    press(screen, key);
    const qint64 handled = timer.nsecsElapsed();
    screen.grab();
    const qint64 painted = timer.nsecsElapsed();
    return {handled / 1e6, (painted - handled) / 1e6};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    int qtArgc = 1;
    app::Application application(qtArgc, argv);
    // The offscreen platform's note on every raised window says nothing here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (!message.contains(QLatin1String("does not support raise")))
            std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
    });
    std::printf("%-6s %-13s %6s %22s %22s\n", "screen", "key", "from", "handling ms (median/max)",
                "drawing ms (median/max)");
    double longest = 0;
    QString longestAt;
    for (const Lesson &lesson : lessons) {
        for (const auto &[key, name] : {std::pair{Qt::Key_PageUp, "PageUp"}, std::pair{Qt::Key_Home, "Home"}}) {
            for (int from = 0; from <= lesson.steps; ++from) {
                std::vector<double> handling, painting;
                for (int run = 0; run < runs; ++run) {
                    const Timing t = measure(lesson, from, key);
                    handling.push_back(t.handleMs);
                    painting.push_back(t.paintMs);
                }
                const double worst = *std::max_element(handling.begin(), handling.end());
                std::printf("%-6s %-13s %6d %11.3f / %8.3f %11.3f / %8.3f\n", lesson.screen, name, from,
                            median(handling), worst, median(painting),
                            *std::max_element(painting.begin(), painting.end()));
                if (median(handling) > longest) {
                    longest = median(handling);
                    longestAt = QStringLiteral("%1 %2 from step %3").arg(lesson.screen, name).arg(from);
                }
            }
        }
    }
    std::printf("longest (by median handling): %.3f ms, %s\n", longest, qPrintable(longestAt));
    return 0;
}
