// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

class ScreenRegistry;

namespace frame {
class ManualScheduler;
class Screen;
}

namespace app {

// One page-worthy moment of a lesson: a screen at rest after a learner's
// click that brought it lesson content.
struct Moment {
    int topic;     // 0 … 3, as the main menu lists them
    int step;      // 1, 2, … within the topic
    frame::Screen &screen;
};

// Goes through the four topics as a learner does (each topic from the main
// menu, Next until the lesson hands over, its choices, every figure window
// where its button is), letting every animation end on the manual clock, and
// calls `take` for each screen to which a click brought a text or a picture
// other than its title and buttons. The main menu is never taken.
void walkLessons(ScreenRegistry &screens, frame::ManualScheduler &clock,
                 const std::function<void(const Moment &)> &take);

// The lesson's title and its four topics, as the main menu shows them.
QString lessonTitle(ScreenRegistry &screens);
QString topicName(ScreenRegistry &screens, int topic);

// Writes every lesson as an A4 PDF to `path`: a title page, then each topic's
// screens step by step. Needs an application (the offscreen platform will
// do); returns what went wrong, if anything.
std::optional<QString> writeHandout(const QString &path);

}  // namespace app
