// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit4.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm4;

// Drives the lesson on the general study of motion from tables. The window, layout and timer
// records go to build, while steps gets the step table and the motion rules. Next advances steps,
// whose rows change what is visible and may enable a timer; that timer's handler then calls
// runMotion to bring the new items into place. The other buttons leave for another screen through
// screens_.
const WindowRecord<F> properties = {192, 114, 544, 375,
    {.name = "الدراسة العامة للحركة",
     .description = "أشعة الموضع والسرعة والتسارع في معلم ديكارتي وطويلاتها، ثم مركبتا التسارع المماسية والناظمية في معلم فريني."},
    &F::FormCreate};

// Left and Top are relative to the parent and, for anything that moves, give the start of its
// motion. Some starts overlap the edge of Panel2: Image3 begins at -240 with a width of 265, so a
// strip of 25 pixels would show if it were not created invisible.
const LayoutRecord<F> layoutTable[] = {
    // control        parent      Left  Top Width Height  look and content
    {NAMED(Panel1),   window,        8,   8, 521,  41, {.colour = clInactiveCaption}},
    {NAMED(Label1),   &F::Panel1,  -24,  16,  40,  16, {.font = {13}, .caption = " الدراسة "}},
    {NAMED(Label2),   &F::Panel1,  228,  -8,  28,  16, {.font = {13}, .caption = "العامة"}},
    {NAMED(Label3),   &F::Panel1,  472,  16,  33,  16, {.font = {13}, .caption = "للحركة"}},
    {NAMED(Button1),  window,      464,  56,  59, 113, {.caption = "التالي"}, &F::Button1Click},
    {NAMED(Button3),  window,       24, 305,  75,  25, {.caption = "الخروج"}, &F::Button3Click},
    {NAMED(Panel2),   window,       16,  56, 441, 217, {.colour = clBtnFace}},
    {NAMED(Label4),   &F::Panel2, -160,   8, 227,  20, {.font = {16}, .caption = "في علم الحركيات لابد أن يحدد موضع الجسم  ", .name = "في علم الحركيات لا بد أن يحدد موضع الجسم", .visible = false}},
    {NAMED(Label5),   &F::Panel2,  360,  40, 165,  20, {.font = {16}, .caption = "V    وسرعته a   وتسارعه X  ", .name = "إكس وتسارعه أَ وسرعته في", .visible = false}},
    {NAMED(Image1),   &F::Panel2,  144, 200, 153, 137, {.picture = "Form4_Image1.jpg", .visible = false}},
    {NAMED(Image2),   &F::Panel2,   96,  48, 257, 113, {.picture = "Form4_Image2.jpg", .visible = false}},
    {NAMED(Image3),   &F::Panel2, -240,  56, 265, 105, {.picture = "Form4_Image3.jpg", .stretch = true, .visible = false}},
    {NAMED(Image4),   &F::Panel2,  392,  32, 281, 145, {.picture = "Form4_Image4.jpg", .stretch = true, .visible = false}},
    {NAMED(Image5),   &F::Panel2,   32, -96, 377, 113, {.picture = "Form4_Image5.jpg", .stretch = true, .visible = false}},
    {NAMED(Panel3),   window,        8, 288, 521,   9, {.colour = clRed}},
    {NAMED(Button4),  window,      465, 180,  59,  41, {.caption = " المنحنى"}, &F::Button4Click},
    {NAMED(Button2),  window,      416, 306,  83,  25, {.caption = "العودة"}, &F::Button2Click},
    {NAMED(Button5),  window,      466, 232,  57,  41, {.caption = "الرســـــــم"}, &F::Button5Click},
};

// Timer2 to Timer5 start disabled and wait for a step row to enable them. No row names Timer1,
// which is handed to steps in the constructor.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 300, false, &F::Timer1Timer},
    {NAMED(Timer2), 300, false, &F::Timer2Timer},
    {NAMED(Timer3), 200, false, &F::Timer3Timer},
    {NAMED(Timer4), 200, false, &F::Timer4Timer},
    {NAMED(Timer5), 300, false, &F::Timer5Timer},
};

// Rows 1 to 5 list all five pictures and both labels under either shows or hides, so the result
// does not depend on what was on view before; a new picture in Panel2 needs an entry in each of
// them. Step 2 enables no timer because Image2 is laid out in its final place. Step 6 names itself
// as its successor, so the counter goes no further.
const StepRow<F> stepTable[] = {
    {1, {.shows = {&F::Image1, &F::Label4, &F::Label5}, .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image5}, .enables = &F::Timer2}, 2},
    {2, {.shows = {&F::Image2}, .hides = {&F::Image1, &F::Image3, &F::Image4, &F::Image5, &F::Label4, &F::Label5}}, 3},
    {3, {.shows = {&F::Image3}, .hides = {&F::Image1, &F::Image2, &F::Image4, &F::Image5, &F::Label4, &F::Label5}, .enables = &F::Timer3}, 4},
    {4, {.shows = {&F::Image4}, .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image5, &F::Label4, &F::Label5}, .enables = &F::Timer4}, 5},
    {5, {.shows = {&F::Image5}, .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image4, &F::Label4, &F::Label5}, .enables = &F::Timer5}, 6},
    {6, {.also = &F::showMainMenu}, 6},
};

using enum Axis;

// Moves need not land on the target, so rest sets the exact final value: Label1 goes from -24 by
// 20 to 296 and then 316, which passes 304, and is put back to 304. Without their limits, Label2
// and Label3 would by then stand at 26 and 132 instead of 16 and 160.
const MotionRule<F> motionRules[] = {
    // The title's three words arrive from the left, from above and from the
    // right; the last two are held where they belong until the first arrives.
    {.timer = &F::Timer1,
     .moves = {{&F::Label1, Left, +20}, {&F::Label2, Top, +2}, {&F::Label3, Left, -20}},
     .limits = {{&F::Label2, Top, '>', 16}, {&F::Label3, Left, '<', 160}},
     .end = {&F::Label1, Left, '>', 304},
     .rest = {{&F::Label1, Left, 304}}},
    // Step 1's sentence and vectors drop into place 300 ms after the click.
    {.timer = &F::Timer2,
     .end = onFirstTick<F>,
     .rest = {{&F::Label4, Left, 128}, {&F::Label5, Left, 152}, {&F::Image1, Top, 72}}},
    {.timer = &F::Timer3,
     .moves = {{&F::Image3, Left, +10}},
     .end = {&F::Image3, Left, '>', 88},
     .rest = {{&F::Image3, Left, 88}}},
    {.timer = &F::Timer4,
     .moves = {{&F::Image4, Left, -10}},
     .end = {&F::Image4, Left, '<', 88},
     .rest = {{&F::Image4, Left, 88}}},
    // Step 5's picture drops into place 300 ms after the click.
    {.timer = &F::Timer5,
     .end = onFirstTick<F>,
     .rest = {{&F::Image5, Top, 48}}},
};


}  // namespace

TForm4::TForm4(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), steps(*this, stepTable, motionRules, &F::Timer1, Button1), screens_(screens)
{
    build<F>(*this, properties, layoutTable, timerTable);
}

void TForm4::FormCreate() { steps.begin(1); }

void TForm4::Button1Click() { steps.next(); }

void TForm4::Button2Click() { screens_->Form3.showScreen(); }

void TForm4::Button3Click() { screens_->Form1.showScreen(); }

void TForm4::Button4Click() { screens_->Form10.showScreen(); }

void TForm4::Button5Click() { screens_->Form14.showScreen(); }

// The timer pointer selects the rule in motionRules, so the handler, the timer record and the rule
// must all name the same timer.
void TForm4::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }

void TForm4::Timer2Timer() { runMotion(*this, motionRules, &F::Timer2); }

void TForm4::Timer3Timer() { runMotion(*this, motionRules, &F::Timer3); }

void TForm4::Timer4Timer() { runMotion(*this, motionRules, &F::Timer4); }

void TForm4::Timer5Timer() { runMotion(*this, motionRules, &F::Timer5); }

void TForm4::showMainMenu() { screens_->Form1.showScreen(); }
