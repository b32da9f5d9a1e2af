// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit8.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;
using enum Axis;

namespace {

using F = TForm8;

// Ends with FormCreate, the handler that puts the step counter at row 1; the constructor only
// hands this record to build and never starts the steps itself. The two panels below reach 529
// across and 337 down, so both fit within the 544 by 375 given here.
const WindowRecord<F> properties = {192, 114, 544, 375,
    {.name = "حركة قذيفة",
     .description = "تطبيق القانون الثاني لنيوتن: القذف بسرعة ابتدائية غير شاقولية، والمعادلات الزمنية، ومعادلة المسار، والمدى والذروة."},
    &F::FormCreate};

// Left and Top count from the parent, not the window: Button1 at 368, 16 in Panel2 lies at 376,
// 288 of the window. The pictures start hidden at or beyond an edge of Panel1, and these places
// are also where the motion rules start counting, so moving one changes how many ticks its
// animation takes. A panel's row stands above the rows that name it as parent.
const LayoutRecord<F> layoutTable[] = {
    // control        parent       Left  Top Width Height  look and content
    {NAMED(Panel1),   window,         7,    4,  521, 265, {.bevel = 4}},
    {NAMED(Image1),   &F::Panel1,   507,   30,  265,  36, {.picture = "Form8_Image1.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image2),   &F::Panel1,  -416,   99,  424,  92, {.picture = "Form8_Image2.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image3),   &F::Panel1,   136,  248,  256, 192, {.picture = "Form8_Image3.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image4),   &F::Panel1,   184,  232,  114,  34, {.picture = "Form8_Image4.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image5),   &F::Panel1,   120,  -56,  261,  74, {.picture = "Form8_Image5.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image6),   &F::Panel1,   -64,   40,   85,  49, {.picture = "Form8_Image6.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image7),   &F::Panel1,   488,  128,  335,  75, {.picture = "Form8_Image7.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image8),   &F::Panel1,   128, -136,  251, 155, {.picture = "Form8_Image8.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image9),   &F::Panel1,   200,  248,   85,  49, {.picture = "Form8_Image9.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image10),  &F::Panel1,    72,  -64,  355,  71, {.picture = "Form8_Image10.jpg", .autoSize = true, .visible = false}},
    {NAMED(Button4),  &F::Panel1,   176,  222,  153,  25, {.caption = "الرســـــــم", .visible = false}, &F::Button4Click},
    {NAMED(Panel2),   window,         8,  272,  521,  65, {.colour = clYellow, .bevel = 4}},
    {NAMED(Button1),  &F::Panel2,   368,   16,  131,  33, {.caption = "التالي"}, &F::Button1Click},
    {NAMED(Button2),  &F::Panel2,   120,   16,   81,  33, {.caption = "العودة"}, &F::Button2Click},
    {NAMED(Button3),  &F::Panel2,    24,   16,   83,  33, {.caption = "الخروج"}, &F::Button3Click},
};

// Every timer starts disabled; the step rows switch them on, one for each of steps 1 to 6. The
// interval is in milliseconds and sets the speed together with the pixels per tick in motionRules:
// Timer3 moves 10 pixels every 100 ms, Timer2 the same 10 every 150 ms.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 150, false, &F::Timer1Timer},
    {NAMED(Timer2), 150, false, &F::Timer2Timer},
    {NAMED(Timer3), 100, false, &F::Timer3Timer},
    {NAMED(Timer4), 150, false, &F::Timer4Timer},
    {NAMED(Timer5), 150, false, &F::Timer5Timer},
    {NAMED(Timer6), 150, false, &F::Timer6Timer},
};

// Each step shows its own controls and hides every other picture of the
// display area and the Drawing button, which is offered during step 1 only.
const StepRow<F> stepTable[] = {
    {1, {.shows = {&F::Image1, &F::Image2, &F::Button4},
         .hides = {&F::Image3, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image8, &F::Image9, &F::Image10},
         .enables = &F::Timer1}, 2},
    {2, {.shows = {&F::Image3},
         .hides = {&F::Image1, &F::Image2, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image8, &F::Image9, &F::Image10, &F::Button4},
         .enables = &F::Timer2}, 3},
    {3, {.shows = {&F::Image4, &F::Image5},
         .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image6, &F::Image7, &F::Image8, &F::Image9, &F::Image10, &F::Button4},
         .enables = &F::Timer3}, 4},
    {4, {.shows = {&F::Image6, &F::Image7},
         .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image4, &F::Image5, &F::Image8, &F::Image9, &F::Image10, &F::Button4},
         .enables = &F::Timer4}, 5},
    {5, {.shows = {&F::Image8},
         .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image9, &F::Image10, &F::Button4},
         .enables = &F::Timer5}, 6},
    {6, {.shows = {&F::Image9, &F::Image10},
         .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image8, &F::Button4},
         .enables = &F::Timer6}, 7},
    {7, {.also = &F::showApplicationsMenu}, 7},
};

// On each tick the moves are made first and the end condition is tested after them, on one
// coordinate of one control. The other pictures of the rule have no limit of their own and stop
// with it. The last tick usually overshoots, so the rest places are written then to put every
// picture exactly where it belongs.
const MotionRule<F> motionRules[] = {
    {.timer = &F::Timer1, .moves = {{&F::Image1, Left, -15}, {&F::Image2, Left, +20}},
     .end = {&F::Image2, Left, '>', 48}, .rest = {{&F::Image1, Left, 136}, {&F::Image2, Left, 48}}},
    {.timer = &F::Timer2, .moves = {{&F::Image3, Top, -10}},
     .end = {&F::Image3, Top, '<', 40}, .rest = {{&F::Image3, Top, 40}}},
    {.timer = &F::Timer3, .moves = {{&F::Image4, Top, -10}, {&F::Image5, Top, +10}},
     .end = {&F::Image4, Top, '<', 64}, .rest = {{&F::Image4, Top, 64}, {&F::Image5, Top, 128}}},
    // Ends early, on its 6th tick (the remark at 56, the angles at 398): the
    // rest places are a jump, the remark on to 216 and the angles back to 88.
    {.timer = &F::Timer4, .moves = {{&F::Image7, Left, -15}, {&F::Image6, Left, +20}},
     .end = {&F::Image6, Left, '>', 48}, .rest = {{&F::Image6, Left, 216}, {&F::Image7, Left, 88}}},
    {.timer = &F::Timer5, .moves = {{&F::Image8, Top, +10}},
     .end = {&F::Image8, Top, '>', 56}, .rest = {{&F::Image8, Top, 56}}},
    {.timer = &F::Timer6, .moves = {{&F::Image9, Top, -10}, {&F::Image10, Top, +10}},
     .end = {&F::Image9, Top, '<', 56}, .rest = {{&F::Image9, Top, 56}, {&F::Image10, Top, 136}}},
};


}  // namespace

// Members are built in the order the class declares them, so Button1 and the timers already exist
// when steps receives them. The null argument stands where TForm9 passes its opening timer: this
// screen has no opening animation, and its Next button is visible from the start.
TForm8::TForm8(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), steps(*this, stepTable, motionRules, nullptr, Button1), screens_(screens)
{
    // Has to wait for the constructor body: the tables reach controls and timers through pointers
    // to members, which must all be constructed by then.
    build<F>(*this, properties, layoutTable, timerTable);
}

// Row 1 is the first that Next plays, so six clicks go through the pictures and the seventh opens
// the menu. Row 7 names itself as its successor, which keeps the counter there.
void TForm8::FormCreate() { steps.begin(1); }

void TForm8::Button1Click() { steps.next(); }

void TForm8::Button2Click() { showApplicationsMenu(); }

void TForm8::Button3Click() { screens_->Form1.showScreen(); }

void TForm8::Button4Click() { screens_->Form13.showScreen(); }

// Image2 goes from -416 by 20 a tick: 44 after 23 ticks, 64 after 24, which passes 48 and ends the
// run after 3.6 s. Image1 is then at 147, and the rest places set the two to 48 and 136.
void TForm8::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }
void TForm8::Timer2Timer() { runMotion(*this, motionRules, &F::Timer2); }
// Image4 drops below 64 on tick 17 (232 - 170 = 62). Image5 has only come to 114 by then, so its
// last 14 pixels to 128 come from the rest place.
void TForm8::Timer3Timer() { runMotion(*this, motionRules, &F::Timer3); }
void TForm8::Timer4Timer() { runMotion(*this, motionRules, &F::Timer4); }
void TForm8::Timer5Timer() { runMotion(*this, motionRules, &F::Timer5); }
// Image9 ends the run on tick 20 at 48 and is set back to 56; Image10 has arrived at exactly 136
// on that tick.
void TForm8::Timer6Timer() { runMotion(*this, motionRules, &F::Timer6); }

// Shared by Button2 and by row 7 of the step table, so both ways out lead to the same screen.
void TForm8::showApplicationsMenu() { screens_->Form7.showScreen(); }
