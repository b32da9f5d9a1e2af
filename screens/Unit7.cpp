// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit7.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;
using enum Axis;

namespace {

using F = TForm7;

const WindowRecord<F> properties = {192, 114, 544, 375,
    {.colour = clGreen,
     .name = "التطبيقات",
     .description = "قائمة التطبيقين: تطبيق القانون الثاني لنيوتن على حركة قذيفة، وحدود ميكانيك نيوتن."},
    &F::FormCreate};

// The choice panels answer only on their margins: the pictures in their
// middle take the presses and have no handler.
const LayoutRecord<F> layoutTable[] = {
    // control        parent       Left  Top Width Height  look and content
    {NAMED(Panel1),   window,         8,    8,  521,  89, {.colour = clInactiveBorder, .bevel = 5}},
    {NAMED(Image1),   &F::Panel1,  -139,    8,  149,  71, {.picture = "Form7_Image1.jpg", .autoSize = true}},
    {NAMED(Panel2),   window,         8,  104,  521, 217, {.colour = clAqua, .bevel = 5}},
    {NAMED(Panel3),   &F::Panel2,   121,   22,  297,  65, {.colour = clHighlight, .bevel = 7, .name = "تطبيق القانون الثاني لنيوتن: حركة قذيفة"}, &F::Panel3Click},
    {NAMED(Image2),   &F::Panel3,    23,   11,  241,  41, {.picture = "Form7_Image2.jpg", .center = true}},
    {NAMED(Panel4),   &F::Panel2,   120,  101,  297,  57, {.colour = clYellow, .bevel = 7, .name = "حدود ميكانيك نيوتن"}, &F::Panel4Click},
    {NAMED(Image3),   &F::Panel4,    54,   13,  191,  31, {.picture = "Form7_Image3.jpg", .autoSize = true}},
    {NAMED(Button1),  &F::Panel2,   216,  168,   97,  33, {.caption = "الخروج"}, &F::Button1Click},
};

const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 150, false, &F::Timer1Timer},
};

// From -139 the heading overshoots to 191 and steps back to its place.
const MotionRule<F> motionRules[] = {
    {.timer = &F::Timer1, .moves = {{&F::Image1, Left, +15}},
     .end = {&F::Image1, Left, '>', 180}, .rest = {{&F::Image1, Left, 181}}},
};

}  // namespace

TForm7::TForm7(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), screens_(screens)
{
    build<F>(*this, properties, layoutTable, timerTable);
}

// The menu has no state of its own to set up.
void TForm7::FormCreate() {}

void TForm7::Panel3Click() { screens_->Form8.showScreen(); }

void TForm7::Panel4Click()
{
    screens_->Form9.Timer1.setEnabled(true);
    screens_->Form9.showScreen();
}

void TForm7::Button1Click() { screens_->Form1.showScreen(); }

void TForm7::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }
