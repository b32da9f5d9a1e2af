// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit6.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;
using enum Axis;

namespace {

using F = TForm6;

// Plays the lesson on a vertical fall in air as a series of scenes, each replacing the last inside
// Panel4. Next advances steps, which takes a row of stepTable; the row selects the pictures and
// enables one timer, and that timer's handler runs the matching motion rule. The constructor joins
// these parts: steps receives the step and motion tables, and build receives the window, layout
// and timer records. The last step and the exit button both open the main menu.
const WindowRecord<F> properties = {192, 114, 544, 375,
    {.name = "السقوط الشاقولي لجسم صلب في الهواء",
     .description = "القوى المؤثرة على جسم يسقط في الهواء، ومنحنى سرعته بدلالة الزمن، ومعادلة سرعته، ثم حالة السقوط الحر ومعادلات حركته."},
    &F::FormCreate};

// Positions are relative to the parent, so nested offsets add up: Button1 at 13, 8 inside Panel3
// (424, 8) inside Panel2 (8, 56) stands at 445, 72 in the window. Moving a panel therefore moves
// its contents too, while the targets in motionRules, which are also relative to the parent, stay
// valid.
const LayoutRecord<F> layoutTable[] = {
    // control        parent       Left  Top Width Height  look and content
    {NAMED(Panel1),   window,         7,    4,  521,  49, {.bevel = 5}},
    {NAMED(Image1),   &F::Panel1,    68,  -35,  371,  36, {.picture = "Form6_Image1.jpg", .autoSize = true}},
    {NAMED(Panel2),   window,         8,   56,  521, 281, {.colour = clLime, .bevel = 3}},
    {NAMED(Panel3),   &F::Panel2,   424,    8,   89, 265, {.colour = clRed, .bevel = 3}},
    {NAMED(Button1),  &F::Panel3,    13,    8,   67, 185, {.caption = "التالي"}, &F::Button1Click},
    {NAMED(Button2),  &F::Panel3,    13,  200,   67,  57, {.caption = "الخروج"}, &F::Button2Click},
    {NAMED(Panel4),   &F::Panel2,     8,    8,  409, 265},
    {NAMED(Image2),   &F::Panel4,  -352,   40,  377,  35, {.picture = "Form6_Image2.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image3),   &F::Panel4,   384,  115,  359,  37, {.picture = "Form6_Image3.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image4),   &F::Panel4,  -334,  185,  355,  35, {.picture = "Form6_Image4.jpg", .autoSize = true, .visible = false}},
    // The graph is larger than its box: drawn 1:1 and clipped, the time-axis labels are cut off.
    {NAMED(Image5),   &F::Panel4,    32, -240,  349, 249, {.picture = "Form6_Image5.bmp", .visible = false}},
    {NAMED(Image6),   &F::Panel4,  -232,   88,  254,  73, {.picture = "Form6_Image6.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image7),   &F::Panel4,   152,  240,  127, 218, {.picture = "Form6_Image7.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image8),   &F::Panel4,   -72,   48,   87,  26, {.picture = "Form6_Image8.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image9),   &F::Panel4,    40,  248,  345,  90, {.picture = "Form6_Image9.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image10),  &F::Panel4,   -96,   14,  109,  26, {.picture = "Form6_Image10.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image11),  &F::Panel4,    70,  256,  264, 210, {.picture = "Form6_Image11.jpg", .autoSize = true, .visible = false}},
};

// Timer numbers do not follow step numbers: step 3 enables Timer4, step 4 enables Timer6 and step
// 5 enables Timer5. The timer is what links a step to its motion, so look it up in stepTable
// before changing an interval.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 100, false, &F::Timer1Timer},
    {NAMED(Timer2), 100, false, &F::Timer2Timer},
    {NAMED(Timer3), 150, false, &F::Timer3Timer},
    {NAMED(Timer4), 150, false, &F::Timer4Timer},
    {NAMED(Timer5), 150, false, &F::Timer5Timer},
    {NAMED(Timer6), 150, false, &F::Timer6Timer},
    {NAMED(Timer7), 150, false, &F::Timer7Timer},
};

// Each step shows its own pictures and hides every other picture of the display area.
const StepRow<F> stepTable[] = {
    {1, {.shows = {&F::Image2, &F::Image3, &F::Image4},
         .hides = {&F::Image5, &F::Image6, &F::Image7, &F::Image8, &F::Image9, &F::Image10, &F::Image11},
         .enables = &F::Timer2}, 2},
    {2, {.shows = {&F::Image5},
         .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image6, &F::Image7, &F::Image8, &F::Image9, &F::Image10, &F::Image11},
         .enables = &F::Timer3}, 3},
    {3, {.shows = {&F::Image6},
         .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image5, &F::Image7, &F::Image8, &F::Image9, &F::Image10, &F::Image11},
         .enables = &F::Timer4}, 4},
    {4, {.shows = {&F::Image7},
         .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image5, &F::Image6, &F::Image8, &F::Image9, &F::Image10, &F::Image11},
         .enables = &F::Timer6}, 5},
    {5, {.shows = {&F::Image8, &F::Image9},
         .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image10, &F::Image11},
         .enables = &F::Timer5}, 6},
    {6, {.shows = {&F::Image10, &F::Image11},
         .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image8, &F::Image9},
         .enables = &F::Timer7}, 7},
    {7, {.also = &F::showMainMenu}, 7},
};

// One picture in each rule decides when the motion ends, and rest then corrects its partners. For
// Timer2, the 25th move takes Image2 from -352 to 23, past 16; Image3 is then at 9 and Image4 at
// 41, and rest sets the three to 16, 24 and 26. For Timer5, 16 moves take Image9 from 248 to 88,
// past 96, while Image8 arrives at exactly 168.
const MotionRule<F> motionRules[] = {
    {.timer = &F::Timer1, .moves = {{&F::Image1, Top, +1}},
     .end = {&F::Image1, Top, '>', 6}, .rest = {{&F::Image1, Top, 6}}},
    {.timer = &F::Timer2, .moves = {{&F::Image2, Left, +15}, {&F::Image3, Left, -15}, {&F::Image4, Left, +15}},
     .end = {&F::Image2, Left, '>', 16},
     .rest = {{&F::Image2, Left, 16}, {&F::Image3, Left, 24}, {&F::Image4, Left, 26}}},
    {.timer = &F::Timer3, .moves = {{&F::Image5, Top, +10}},
     .end = {&F::Image5, Top, '>', 8}, .rest = {{&F::Image5, Top, 8}}},
    {.timer = &F::Timer4, .moves = {{&F::Image6, Left, +15}},
     .end = {&F::Image6, Left, '>', 80}, .rest = {{&F::Image6, Left, 80}}},
    {.timer = &F::Timer6, .moves = {{&F::Image7, Top, -10}},
     .end = {&F::Image7, Top, '<', 24}, .rest = {{&F::Image7, Top, 24}}},
    {.timer = &F::Timer5, .moves = {{&F::Image8, Left, +15}, {&F::Image9, Top, -10}},
     .end = {&F::Image9, Top, '<', 96}, .rest = {{&F::Image8, Left, 168}, {&F::Image9, Top, 96}}},
    {.timer = &F::Timer7, .moves = {{&F::Image10, Left, +12}, {&F::Image11, Top, -10}},
     .end = {&F::Image11, Top, '<', 48}, .rest = {{&F::Image10, Left, 152}, {&F::Image11, Top, 48}}},
};


}  // namespace

// No step row enables Timer1. It is handed to steps here, and its rule lowers the title picture
// from -35 to 6 inside Panel1.
TForm6::TForm6(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), steps(*this, stepTable, motionRules, &F::Timer1, Button1), screens_(screens)
{
    build<F>(*this, properties, layoutTable, timerTable);
}

void TForm6::FormCreate() { steps.begin(1); }

void TForm6::Button1Click() { steps.next(); }

void TForm6::Button2Click() { showMainMenu(); }

void TForm6::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }
void TForm6::Timer2Timer() { runMotion(*this, motionRules, &F::Timer2); }
void TForm6::Timer3Timer() { runMotion(*this, motionRules, &F::Timer3); }
void TForm6::Timer4Timer() { runMotion(*this, motionRules, &F::Timer4); }
// This rule stands after the one for Timer6 in motionRules; the order does not matter, because the
// rule is matched by the timer passed here and not by its position.
void TForm6::Timer5Timer() { runMotion(*this, motionRules, &F::Timer5); }
void TForm6::Timer6Timer() { runMotion(*this, motionRules, &F::Timer6); }
void TForm6::Timer7Timer() { runMotion(*this, motionRules, &F::Timer7); }

// Row 7 lists itself as its successor, so the counter stays there and never needs a row 8.
void TForm6::showMainMenu() { screens_->Form1.showScreen(); }
