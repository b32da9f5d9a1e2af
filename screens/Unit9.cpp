// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit9.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;
using enum Axis;

namespace {

using F = TForm9;

// FormCreate is bound here as the handler that starts the screen. Panel1, Panel2 and Button1 all
// end at 529 across, and Panel3 and Button1 both at 337 down; a change to one of them breaks that
// common edge.
const WindowRecord<F> properties = {192, 114, 544, 375,
    {.colour = clRed,
     .name = "حدود ميكانيك نيوتن",
     .description = "حدود ميكانيك نيوتن عند السرعات القريبة من سرعة الضوء، وميكانيك الكم، وطاقة الإلكترون عند انتقاله بين مدارين."},
    &F::FormCreate};

// No button is shown until the heading has arrived, and the window has no
// close box: until then the screen offers no way out of its own.
const LayoutRecord<F> layoutTable[] = {
    // control        parent       Left  Top Width Height  look and content
    {NAMED(Panel1),   window,         8,    8,  521,  49, {.colour = clYellow, .bevel = 3}},
    {NAMED(Image1),   &F::Panel1,   507,    8,  191,  31, {.picture = "Form9_Image1.jpg", .autoSize = true}},
    {NAMED(Panel2),   window,       424,   64,  105, 209, {.colour = clHighlight, .bevel = 3}},
    {NAMED(Button2),  &F::Panel2,    12,   12,   83, 117, {.caption = "التالي", .visible = false}, &F::Button2Click},
    {NAMED(Button3),  &F::Panel2,    11,  136,   83,  65, {.caption = "العودة", .visible = false}, &F::Button3Click},
    {NAMED(Panel3),   window,         8,   64,  409, 273, {.bevel = 3}},
    {NAMED(Image2),   &F::Panel3,     8,  -97,  390, 105, {.picture = "Form9_Image2.jpg", .stretch = true, .visible = false}},
    {NAMED(Image3),   &F::Panel3,    16,  256,  378,  81, {.picture = "Form9_Image3.jpg", .stretch = true, .visible = false}},
    {NAMED(Image4),   &F::Panel3,  -344,   48,  365,  65, {.picture = "Form9_Image4.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image5),   &F::Panel3,   120,  -64,  200,  72, {.picture = "Form9_Image5.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image6),   &F::Panel3,    24,  -56,  183,  68, {.picture = "Form9_Image6.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image7),   &F::Panel3,    16,  256,  191,  99, {.picture = "Form9_Image7.jpg", .autoSize = true, .visible = false}},
    {NAMED(Image8),   &F::Panel3,   392,   56,  185, 161, {.picture = "Form9_Image8.jpg", .stretch = true, .visible = false}},
    {NAMED(Button1),  window,       424,  280,  105,  57, {.caption = "الخروج", .visible = false}, &F::Button1Click},
};

// All five start disabled. Timer2 to Timer5 are switched on by steps 1 to 4, so a step's timer is
// numbered one higher than the step; Timer1 appears in no step row and belongs to the opening.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 150, false, &F::Timer1Timer},
    {NAMED(Timer2), 150, false, &F::Timer2Timer},
    {NAMED(Timer3), 150, false, &F::Timer3Timer},
    {NAMED(Timer4), 150, false, &F::Timer4Timer},
    {NAMED(Timer5), 150, false, &F::Timer5Timer},
};

// Each step shows its own pictures and hides every other picture of the display area.
const StepRow<F> stepTable[] = {
    {1, {.shows = {&F::Image2},
         .hides = {&F::Image3, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image8},
         .enables = &F::Timer2}, 2},
    {2, {.shows = {&F::Image3},
         .hides = {&F::Image2, &F::Image4, &F::Image5, &F::Image6, &F::Image7, &F::Image8},
         .enables = &F::Timer3}, 3},
    {3, {.shows = {&F::Image4, &F::Image5},
         .hides = {&F::Image2, &F::Image3, &F::Image6, &F::Image7, &F::Image8},
         .enables = &F::Timer4}, 4},
    {4, {.shows = {&F::Image6, &F::Image7, &F::Image8},
         .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image5},
         .enables = &F::Timer5}, 5},
    {5, {.also = &F::showApplicationsMenu}, 5},
};

// Timer4 and Timer5 end with a jump: their rest places are not where the moves
// have got to (the wavelength formula, come down to 88, jumps back up to 32).
const MotionRule<F> motionRules[] = {
    {.timer = &F::Timer1, .moves = {{&F::Image1, Left, -10}},
     .end = {&F::Image1, Left, '<', 155}, .rest = {{&F::Image1, Left, 155}},
     .showAtEnd = {&F::Button1, &F::Button2, &F::Button3}},
    {.timer = &F::Timer2, .moves = {{&F::Image2, Top, +10}},
     .end = {&F::Image2, Top, '>', 77}, .rest = {{&F::Image2, Top, 77}}},
    {.timer = &F::Timer3, .moves = {{&F::Image3, Top, -10}},
     .end = {&F::Image3, Top, '<', 88}, .rest = {{&F::Image3, Top, 88}}},
    {.timer = &F::Timer4, .moves = {{&F::Image4, Left, +15}, {&F::Image5, Top, +8}},
     .end = {&F::Image5, Top, '>', 88}, .rest = {{&F::Image5, Top, 144}, {&F::Image4, Left, 24}}},
    {.timer = &F::Timer5, .moves = {{&F::Image8, Left, -10}, {&F::Image6, Top, +12}, {&F::Image7, Top, -12}},
     .end = {&F::Image6, Top, '>', 88},
     .rest = {{&F::Image8, Left, 216}, {&F::Image6, Top, 32}, {&F::Image7, Top, 128}}},
};


}  // namespace

// Passes Timer1 as the opening timer, the only place that ties it to the start of the screen, and
// Button2 as the Next button. Both are declared before steps in the class and so are already
// constructed here. The other screens are only stored; they are first used when a click or the
// last step leads to one.
TForm9::TForm9(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), steps(*this, stepTable, motionRules, &F::Timer1, Button2), screens_(screens)
{
    // Runs once all members exist, since the tables name them through pointers to members.
    build<F>(*this, properties, layoutTable, timerTable);
}

// Next plays row 1 first: four clicks show pictures, the fifth opens the menu, and row 5 leads
// back to itself so that later clicks do the same.
void TForm9::FormCreate() { steps.begin(1); }

void TForm9::Button1Click() { screens_->Form1.showScreen(); }

void TForm9::Button2Click() { steps.next(); }

void TForm9::Button3Click() { showApplicationsMenu(); }

// Image1 goes from 507 by 10 a tick to 147 on tick 36, after 5.4 s, and is set back to 155. That
// same tick shows the three buttons through showAtEnd. Nothing else in the tables shows them, so
// this rule must be able to reach its end.
void TForm9::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }
// Image2 comes down from -97 and passes 77 on tick 18, at 83, then is set back to 77.
void TForm9::Timer2Timer() { runMotion(*this, motionRules, &F::Timer2); }
void TForm9::Timer3Timer() { runMotion(*this, motionRules, &F::Timer3); }
// Only Image5's Top ends this run. Image4 would need 25 ticks to get from -344 to 24, but after 18
// ticks Image5 is already at 80, one or two steps from the end. The rest place, not the movement,
// brings Image4 fully into view.
void TForm9::Timer4Timer() { runMotion(*this, motionRules, &F::Timer4); }
// Image6 decides the end for all three pictures: it needs 12 ticks to come from -56 to 88, while
// Image8 would need 18 to reach 216. A change to Image6's start, speed or limit therefore also
// changes how far the other two travel before they jump to their rest places.
void TForm9::Timer5Timer() { runMotion(*this, motionRules, &F::Timer5); }

// Called by Button3 and, through the also entry, by row 5 of the step table.
void TForm9::showApplicationsMenu() { screens_->Form7.showScreen(); }
