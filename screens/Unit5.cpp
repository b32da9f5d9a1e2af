// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit5.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;
using enum Axis;

namespace {

using F = TForm5;

// Presents orbital motion and Kepler's laws by two routes that share one set of pictures and
// motion rules. Next goes through steps, which works from the rows of stepTable, while a law panel
// calls play with a scene of its own. Either way a scene switches visibility and can enable a
// timer, whose handler calls runMotion until the rule's end test is met. Button3 and Button4 lead
// to the separate drawings for the first and second laws.
const WindowRecord<F> properties = {192, 114, 540, 362,
    {.name = "حركة كوكب أو قمر اصطناعي",
     .description = "الحركة الدائرية المنتظمة للكواكب والأقمار الاصطناعية، ودور الحركة والسرعة المدارية، ثم قوانين كيبلر الثلاثة."},
    &F::FormCreate};

// All the lesson's text is drawn in pictures; only the buttons carry captions.
const LayoutRecord<F> layoutTable[] = {
    // control        parent      Left  Top Width Height  look and content
    {NAMED(Panel1),   window,        0,   0, 529,  41, {.bevel = 2}},  // title band
    {NAMED(Image1),   &F::Panel1, -253,   3, 265,  33, {.picture = "Form5_Image1.jpg", .stretch = true}},
    {NAMED(Image9),   &F::Panel1,  -41,   4,  57,  33, {.picture = "Form5_Image9.jpg", .visible = false}},
    {NAMED(Image10),  &F::Panel1,  508,   3,  57,  33, {.picture = "Form5_Image10.jpg", .visible = false}},
    {NAMED(Button1),  window,      408, 296, 121,  25, {.caption = "التالي"}, &F::Button1Click},
    {NAMED(Panel2),   window,        8,  48, 393, 241, {.bevel = 2}},  // display area
    {NAMED(Image5),   &F::Panel2, -348,  32, 369,  73, {.picture = "Form5_Image5.jpg", .stretch = true, .visible = false}},
    {NAMED(Image6),   &F::Panel2,  376, 128, 361,  57, {.picture = "Form5_Image6.jpg", .stretch = true, .visible = false}},
    {NAMED(Image7),   &F::Panel2,   24, 227, 345,  73, {.picture = "Form5_Image7.jpg", .stretch = true, .visible = false}},
    {NAMED(Image8),   &F::Panel2,    8, -88, 377, 105, {.picture = "Form5_Image8.jpg", .stretch = true, .visible = false}},
    {NAMED(Image11),  &F::Panel2,   72, 216, 249,  73, {.picture = "Form5_Image11.jpg", .visible = false}},
    {NAMED(Image12),  &F::Panel2,   64, -56, 297,  89, {.picture = "Form5_Image12.jpg", .stretch = true, .visible = false}},
    {NAMED(Image13),  &F::Panel2,   33,  16, 327,  64, {.picture = "Form5_Image13.jpg", .autoSize = true, .stretch = true, .center = true, .visible = false}},
    {NAMED(Image14),  &F::Panel2, -112,  91, 129,  57, {.picture = "Form5_Image14.jpg", .stretch = true, .visible = false}},
    {NAMED(Image15),  &F::Panel2,  368, 159, 225,  73, {.picture = "Form5_Image15.jpg", .stretch = true, .visible = false}},
    {NAMED(Button3),  &F::Panel2,  168, 160,  75,  33, {.caption = "الرســـــــم", .visible = false}, &F::Button3Click},
    {NAMED(Button4),  &F::Panel2,  168, 176,  75,  33, {.caption = "الرســـــــم", .visible = false}, &F::Button4Click},
    {NAMED(Panel3),   window,      408,  48, 121, 241, {.colour = clLime, .bevel = 2, .name = "قوانين كيبلر"}},  // law column
    {NAMED(Panel4),   &F::Panel3,    8,  16, 105,  49, {.colour = clRed, .bevel = 5, .name = "القانون الأول لكيبلر"}, &F::Panel4Click},
    {NAMED(Image2),   &F::Panel4,   16,  11,  69,  27, {.picture = "Form5_Image2.jpg", .autoSize = true, .center = true, .visible = false}, &F::Button1Click, &F::Button1Click},
    {NAMED(Panel5),   &F::Panel3,    8,  96, 105,  49, {.colour = clRed, .bevel = 5, .name = "القانون الثاني لكيبلر"}, &F::Panel5Click},
    {NAMED(Image3),   &F::Panel5,   18,  11,  65,  25, {.picture = "Form5_Image3.jpg", .autoSize = true, .center = true, .visible = false}},
    {NAMED(Panel6),   &F::Panel3,    8, 184, 105,  49, {.colour = clRed, .bevel = 5, .name = "القانون الثالث لكيبلر"}, &F::Panel6Click},
    {NAMED(Image4),   &F::Panel6,   19,  11,  67,  22, {.picture = "Form5_Image4.jpg", .autoSize = true, .visible = false}},
    {NAMED(Button2),  window,       16, 296,  97,  25, {.caption = "الخروج"}, &F::Button2Click},
};

// Timer2 to Timer4 serve steps 1 to 3, Timer5 to Timer7 serve the three law scenes, and Timer1
// moves the title. Interval and step size together set the speed: Timer3 moves its pictures 1
// pixel every 30 ms, about 33 pixels a second, against 10 pixels every 100 ms, or 100 a second,
// for Timer2.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 100, false, &F::Timer1Timer},
    {NAMED(Timer2), 100, false, &F::Timer2Timer},
    {NAMED(Timer3), 30, false, &F::Timer3Timer},
    {NAMED(Timer4), 100, false, &F::Timer4Timer},
    {NAMED(Timer5), 200, false, &F::Timer5Timer},
    {NAMED(Timer6), 200, false, &F::Timer6Timer},
    {NAMED(Timer7), 100, false, &F::Timer7Timer},
};

// Steps 1 and 2 derive the orbital motion; step 3 turns the title into the
// heading "Kepler's laws" and names the three laws; then Next leads home.
const StepRow<F> stepTable[] = {
    {1, {.shows = {&F::Image5, &F::Image6},
         .hides = {&F::Image11, &F::Button3, &F::Image9, &F::Image10, &F::Image7, &F::Image8,
                   &F::Image2, &F::Image3, &F::Image4},
         .enables = &F::Timer2}, 2},
    {2, {.shows = {&F::Image7, &F::Image8},
         .hides = {&F::Image11, &F::Button3, &F::Image9, &F::Image10, &F::Image2, &F::Image3,
                   &F::Image4, &F::Image5, &F::Image6},
         .enables = &F::Timer3}, 3},
    {3, {.shows = {&F::Image9, &F::Image10, &F::Image2, &F::Image3, &F::Image4},
         .hides = {&F::Image11, &F::Button3, &F::Image7, &F::Image8, &F::Image1, &F::Image5,
                   &F::Image6},
         .enables = &F::Timer4}, 4},
    {4, {.also = &F::showMainMenu}, 4},
};

// The law panels work on any step and leave the counter alone. Each shows
// the heading words where they stand (they slide in only in step 3) and the
// three law names, hides the title and the formulas, and brings its law.
const Scene<F> firstLaw = {
    .shows = {&F::Image11, &F::Image9, &F::Image10, &F::Image2, &F::Image3, &F::Image4},
    .hides = {&F::Image13, &F::Image14, &F::Image15, &F::Button4, &F::Image12, &F::Image7,
              &F::Image8, &F::Image1, &F::Image5, &F::Image6},
    .enables = &F::Timer5,
};

// Button4 is listed in shows, so this law's drawing is offered while Image12 is still descending;
// the first law leaves its button to showAtEnd instead. The other laws' pictures and Button3 have
// to be hidden because they share Panel2: Image11 and Image12 come to rest over much the same
// area, and the two buttons overlap.
const Scene<F> secondLaw = {
    .shows = {&F::Button4, &F::Image12, &F::Image9, &F::Image10, &F::Image2, &F::Image3,
              &F::Image4},
    .hides = {&F::Image13, &F::Image14, &F::Image15, &F::Image11, &F::Button3, &F::Image7,
              &F::Image8, &F::Image1, &F::Image5, &F::Image6},
    .enables = &F::Timer6,
};

// Image13 appears where the layout puts it, since no rule moves it; Image14 and Image15 slide in
// below it from opposite sides. Button3 and Button4 must both be hidden, as they lie in the area
// where Image15 comes to rest, 159 to 232 pixels from the top of Panel2.
const Scene<F> thirdLaw = {
    .shows = {&F::Image13, &F::Image14, &F::Image15, &F::Image9, &F::Image10, &F::Image2,
              &F::Image3, &F::Image4},
    .hides = {&F::Image12, &F::Image11, &F::Button3, &F::Button4, &F::Image7, &F::Image8,
              &F::Image1, &F::Image5, &F::Image6},
    .enables = &F::Timer7,
};

// The end test watches a single control; a partner stops with it and gets its final place from
// rest. The test is strict, so reaching the target exactly is not enough: 36 moves bring Image5
// from -348 to 12, and the 37th takes it to 22 before rest returns it to 12. Rest may also cover a
// remaining gap: when Image9 passes 239 by reaching 249, Image10 has come from 508 to 218 and is
// then placed at 188. After changing a start or a speed, work out both partners again.
const MotionRule<F> motionRules[] = {
    // The title slides in from the left.
    {.timer = &F::Timer1, .moves = {{&F::Image1, Left, +10}},
     .end = {&F::Image1, Left, '>', 123}, .rest = {{&F::Image1, Left, 123}}},
    // The statement comes from the left, the period from the right.
    {.timer = &F::Timer2, .moves = {{&F::Image5, Left, +10}, {&F::Image6, Left, -10}},
     .end = {&F::Image5, Left, '>', 12}, .rest = {{&F::Image5, Left, 12}, {&F::Image6, Left, 16}}},
    // Slowly, the centripetal force rises from the bottom while the orbital
    // speed descends from the top.
    {.timer = &F::Timer3, .moves = {{&F::Image7, Top, -1}, {&F::Image8, Top, +1}},
     .end = {&F::Image7, Top, '<', 16}, .rest = {{&F::Image7, Top, 16}, {&F::Image8, Top, 120}}},
    // "laws" and "Kepler" close in from both ends of the title band.
    {.timer = &F::Timer4, .moves = {{&F::Image9, Left, +10}, {&F::Image10, Left, -10}},
     .end = {&F::Image9, Left, '>', 239}, .rest = {{&F::Image9, Left, 239}, {&F::Image10, Left, 188}}},
    // The first law rises; its drawing is offered once it has arrived.
    {.timer = &F::Timer5, .moves = {{&F::Image11, Top, -8}},
     .end = {&F::Image11, Top, '<', 56}, .rest = {{&F::Image11, Top, 56}}, .showAtEnd = {&F::Button3}},
    {.timer = &F::Timer6, .moves = {{&F::Image12, Top, +8}},
     .end = {&F::Image12, Top, '>', 80}, .rest = {{&F::Image12, Top, 80}}},
    {.timer = &F::Timer7, .moves = {{&F::Image14, Left, +10}, {&F::Image15, Left, -10}},
     .end = {&F::Image14, Left, '>', 136}, .rest = {{&F::Image14, Left, 136}, {&F::Image15, Left, 88}}},
};


}  // namespace

// Members are initialised in the order the header declares them. There steps comes after the
// controls and timers, so Button1 is already constructed when it is passed here; declaring steps
// above them would break that.
TForm5::TForm5(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), steps(*this, stepTable, motionRules, &F::Timer1, Button1), screens_(screens)
{
    // Called in the body, when all members exist, because the records reach the controls and
    // timers through pointers to members.
    build<F>(*this, properties, layoutTable, timerTable);
}

void TForm5::FormCreate() { steps.begin(1); }

void TForm5::Button1Click() { steps.next(); }

// The scene goes straight to play, without a call to steps. Since firstLaw enables Timer5,
// motionRules must hold a rule for that timer, or Image11 would have no motion to bring it up from
// its start at 216.
void TForm5::Panel4Click() { play(*this, firstLaw, motionRules); }

void TForm5::Panel5Click() { play(*this, secondLaw, motionRules); }

void TForm5::Panel6Click() { play(*this, thirdLaw, motionRules); }

void TForm5::Button3Click() { screens_->Form11.showScreen(); }

void TForm5::Button4Click() { screens_->Form12.showScreen(); }

// Uses the same method that step 4 names in the table, so leaving early and finishing the lesson
// lead to the same screen.
void TForm5::Button2Click() { showMainMenu(); }

void TForm5::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }

void TForm5::Timer2Timer() { runMotion(*this, motionRules, &F::Timer2); }

void TForm5::Timer3Timer() { runMotion(*this, motionRules, &F::Timer3); }

void TForm5::Timer4Timer() { runMotion(*this, motionRules, &F::Timer4); }

// Besides setting Image11 to its final 56, the rule run here brings up Button3 through showAtEnd.
void TForm5::Timer5Timer() { runMotion(*this, motionRules, &F::Timer5); }

void TForm5::Timer6Timer() { runMotion(*this, motionRules, &F::Timer6); }

void TForm5::Timer7Timer() { runMotion(*this, motionRules, &F::Timer7); }

void TForm5::showMainMenu() { screens_->Form1.showScreen(); }
