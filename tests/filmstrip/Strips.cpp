// SPDX-License-Identifier: GPL-3.0-or-later
#include "Strips.h"

namespace filmstrip {

namespace {

// DO(Form1, Button1Click) becomes a lambda that calls s.Form1.Button1Click(). It captures nothing
// and gets the registry when the action runs, so one action can serve several scripts.
#define DO(form, handler) [](ScreenRegistry &s) { s.form.handler(); }

// Reaching a screen: the handlers a learner's clicks would run.
Action reach(const char *name, std::function<void(ScreenRegistry &)> run)
{
    // The false overrides the default of `filmed`; actions written as plain {name, handler} pairs
    // are filmed.
    return {name, std::move(run), false};
}

const Action toForm2 = reach("Form1.Button1", DO(Form1, Button1Click));
// Form3 opens when the history screen's last Next hands over.
const Action toForm3 = reach("Form2.Next*7", [](ScreenRegistry &s) {
    // Form2 must already be open, so scripts put toForm2 before this.
    for (int i = 0; i < 7; ++i)
        s.Form2.Button2Click();
});
// Relies on Form3 being open, hence on toForm2 and toForm3 having run.
const Action toForm4 = reach("Form3.Next", DO(Form3, Button5Click));

QList<Action> nexts(int n, std::function<void(ScreenRegistry &)> next)
{
    QList<Action> actions;
    // Counts from 1 to name the outcome of each click: nexts(3, ...) gives Next1, Next2 and Next3,
    // all filmed and all running the same handler.
    for (int i = 1; i <= n; ++i)
        actions << Action{QStringLiteral("Next%1").arg(i), next};
    return actions;
}

}  // namespace

QList<Strip> strips()
{
    // Filmed in the "steps" script of Form5 only; the law scripts wrap its `run` in reach() to
    // repeat the click unfilmed.
    const Action openForm5{"open", DO(Form1, Button2Click)};
    QList<Strip> all;
    // The main menu is there from the start, so the action does nothing and serves only to have a
    // frame filmed.
    all << Strip{"Form1", {}, {{"start", {{"start", [](ScreenRegistry &) {}}}}}};
    // Six clicks take the step counter from 0 to 6, the range tests/monkey.cpp checks. A seventh
    // would leave for Form3.
    all << Strip{"Form2", {"Timer1"},
                 {{"steps", QList<Action>{{"open", DO(Form1, Button1Click)}}
                                + nexts(6, DO(Form2, Button2Click))}}};
    // The `run` of toForm3 is reused under the name "open" so that the arrival is filmed here.
    // Button1again repeats the first handler after the other three, from the state they leave.
    all << Strip{"Form3", {"Timer1"},
                 {{"groups", {toForm2, {"open", toForm3.run},
                              {"Button1", DO(Form3, Button1Click)},
                              {"Button2", DO(Form3, Button2Click)},
                              {"Button3", DO(Form3, Button3Click)},
                              {"Button7", DO(Form3, Button7Click)},
                              {"Button1again", DO(Form3, Button1Click)}}}}};
    // The way through Form2 and Form3 is unfilmed, the arrival filmed. Five clicks then go from
    // step 1 to 6.
    all << Strip{"Form4",
                 {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"},
                 {{"steps", QList<Action>{toForm2, toForm3, {"open", toForm4.run}}
                                + nexts(5, DO(Form4, Button1Click))}}};
    // Each script starts afresh and so opens Form5 itself. That lets lawB begin with Panel5 and
    // lawC with Panel6, with no other panel clicked before.
    all << Strip{"Form5",
                 {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "Timer6", "Timer7"},
                 {{"steps", QList<Action>{openForm5} + nexts(3, DO(Form5, Button1Click))},
                  // Each law panel alone, and after each other one.
                  {"lawA", {reach("open", openForm5.run), {"Panel4", DO(Form5, Panel4Click)},
                            {"Panel5", DO(Form5, Panel5Click)}, {"Panel6", DO(Form5, Panel6Click)},
                            {"Panel4", DO(Form5, Panel4Click)}}},
                  {"lawB", {reach("open", openForm5.run), {"Panel5", DO(Form5, Panel5Click)},
                            {"Panel4", DO(Form5, Panel4Click)}}},
                  {"lawC", {reach("open", openForm5.run), {"Panel6", DO(Form5, Panel6Click)},
                            {"Panel5", DO(Form5, Panel5Click)}}},
                  // A law panel over the last step's heading.
                  {"lawD", QList<Action>{reach("open", openForm5.run)}
                               + QList<Action>{reach("Next*3", [](ScreenRegistry &s) {
                                     // Three clicks from step 1 reach step 4, the last; they are
                                     // one unfilmed action because "steps" already films them
                                     // singly.
                                     for (int i = 0; i < 3; ++i)
                                         s.Form5.Button1Click();
                                 })}
                               + QList<Action>{{"Panel4", DO(Form5, Panel4Click)}}}}};
    all << Strip{"Form6",
                 {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "Timer6", "Timer7"},
                 {{"steps", QList<Action>{{"open", DO(Form1, Button3Click)}}
                                + nexts(6, DO(Form6, Button1Click))}}};
    // The click filmed here is the unfilmed way in for Form8 and Form9, which open from Form7.
    all << Strip{"Form7", {"Timer1"},
                 {{"start", {{"open", DO(Form1, Button4Click)}}}}};
    // Form7 has to be open before its Panel3 is clicked, so the menu click comes first.
    all << Strip{"Form8",
                 {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "Timer6"},
                 {{"steps", QList<Action>{reach("Form1.Button4", DO(Form1, Button4Click)),
                                          {"open", DO(Form7, Panel3Click)}}
                                + nexts(6, DO(Form8, Button1Click))}}};
    // Next is Button2Click on this screen, unlike Button1Click on Form8; four clicks go from step
    // 1 to 5.
    all << Strip{"Form9",
                 {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"},
                 {{"steps", QList<Action>{reach("Form1.Button4", DO(Form1, Button4Click)),
                                          {"open", DO(Form7, Panel4Click)}}
                                + nexts(4, DO(Form9, Button2Click))}}};
    // The figure windows.
    all << Strip{"Form10", {}, {{"start", {{"open", DO(Form4, Button4Click)}}}}};
    // The handler is called straight on Form5, with no action opening that screen first. The empty
    // timer list means there is no animation to wait for.
    all << Strip{"Form11", {}, {{"start", {{"open", DO(Form5, Button3Click)}}}}};
    all << Strip{"Form12", {}, {{"start", {{"open", DO(Form5, Button4Click)}}}}};
    all << Strip{"Form13", {}, {{"start", {{"open", DO(Form8, Button4Click)}}}}};
    all << Strip{"Form14", {}, {{"start", {{"open", DO(Form4, Button5Click)}}}}};
    // The caller films in this order, and uses `screen` both as the --screen filter and as the
    // directory name of the frames.
    return all;
}

}  // namespace filmstrip
