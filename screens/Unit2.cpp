// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit2.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm2;

// FormCreate, named here, uses steps, so steps must be constructed before build receives this
// record.
const WindowRecord<F> properties = {194, 114, 557, 375,
    {.name = "مقاربة تاريخية لميكانيك نيوتن",
     .description = "العلماء الذين شغلتهم الحركة قبل نيوتن: أريسطو وبوطليموس وكوبرنيك وكيبلر وقاليلي، يظهرون واحدًا بعد الآخر مع كل نقرة على التالي."},
    &F::FormCreate};

// The title starts wholly outside the window, its right edge at -225 + 214 = -11. The five
// portraits share one corner, so a step must hide the other four when it shows one. The names are
// hidden on their own as well as through Panel1, which is why the first scientist's step shows
// both Label2 and Panel1, and later steps only add a label.
const LayoutRecord<F> layoutTable[] = {
    // control        parent      Left  Top Width Height  look and content
    {NAMED(Label1),   window,     -225,  13, 214,  24, {.font = {19, clWindowText, true}, .caption = " مقاربة تاريخية لميكانيك نيوتن"}},
    {NAMED(Image1),   window,      328, 168, 121, 121, {.picture = "Form2_Image1.jpg", .stretch = true, .visible = false}},
    {NAMED(Image2),   window,      328, 168, 121, 129, {.picture = "Form2_Image2.jpg", .stretch = true, .visible = false}},
    {NAMED(Image3),   window,      328, 168, 121, 121, {.picture = "Form2_Image3.jpg", .stretch = true, .visible = false}},
    {NAMED(Image4),   window,      328, 168, 105, 121, {.picture = "Form2_Image4.jpg", .stretch = true, .visible = false}},
    {NAMED(Image5),   window,      328, 168, 121, 129, {.picture = "Form2_Image5.jpg", .stretch = true, .visible = false}},
    {NAMED(Button1),  window,       12, 312,  75,  25, {.caption = "خروج"}, &F::Button1Click},
    {NAMED(Button2),  window,      450, 313,  75,  25, {.caption = "التالي"}, &F::Button2Click},
    {NAMED(Panel1),   window,       88, 168, 225, 129, {.colour = clYellow, .visible = false}},
    {NAMED(Label2),   &F::Panel1,   48,  16, 128,  13, {.caption = "  الفيلسوف أريسطو اليوناني", .visible = false}},
    {NAMED(Label3),   &F::Panel1,   75,  33,  81,  13, {.caption = " الفلكي بوطليموس", .visible = false}},
    {NAMED(Label4),   &F::Panel1,   70,  56,  89,  13, {.caption = "  الفيزيائي كوبرنيك", .visible = false}},
    {NAMED(Label5),   &F::Panel1,   78,  80,  73,  13, {.caption = " عالم الفلك كيبلر", .visible = false}},
    {NAMED(Label6),   &F::Panel1,   81, 104,  69,  13, {.caption = " و العالم قاليلي", .name = "والعالم قاليلي", .visible = false}},
    {NAMED(Panel2),   window,       16,  48, 489, 113, {.colour = clAqua, .visible = false}},
    {NAMED(Label7),   &F::Panel2,   95,  16, 286,  16, {.font = {13}, .caption = " لقد شغلت الحركة و الميكانيك بال الآنسانية مند  فجر التاريخ ", .name = "لقد شغلت الحركة والميكانيك بال الإنسانية منذ فجر التاريخ", .visible = false}},
    {NAMED(Label8),   &F::Panel2,   80,  48, 314,  16, {.font = {13}, .caption = "  فحاولة بعض العلماء و الفلآسفة تفسيرها و الاجابة على تساؤلاتها ", .name = "فحاول بعض العلماء والفلاسفة تفسيرها والإجابة على تساؤلاتها", .visible = false}},
    {NAMED(Label9),   &F::Panel2,  126,  80, 219,  16, {.font = {13}, .caption = " من بين هؤلاء الدين خلدهم التاريخ بمجهوداتهم  ", .name = "من بين هؤلاء الذين خلدهم التاريخ بمجهوداتهم", .visible = false}},
    {NAMED(Panel3),   window,        0, 300, 545,   9, {.colour = clActiveCaption}},
    {NAMED(Button3),  window,      363, 313,  75,  25, {.caption = "العودة"}, &F::Button3Click},
};

// Off at first; the row for step 0 switches it on.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 70, false, &F::Timer1Timer},
};

// One portrait at a time; the names stay and add up in the list.
const StepRow<F> stepTable[] = {
    {0, {.enables = &F::Timer1}, 1},
    {1, {.shows = {&F::Image2, &F::Label2, &F::Panel1}, .hides = {&F::Image1, &F::Image3, &F::Image4, &F::Image5}}, 2},
    {2, {.shows = {&F::Image3, &F::Label3}, .hides = {&F::Image1, &F::Image2, &F::Image4, &F::Image5}}, 3},
    {3, {.shows = {&F::Image4, &F::Label4}, .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image5}}, 4},
    {4, {.shows = {&F::Image5, &F::Label5}, .hides = {&F::Image1, &F::Image2, &F::Image3, &F::Image4}}, 5},
    {5, {.shows = {&F::Image1, &F::Label6}, .hides = {&F::Image2, &F::Image3, &F::Image4, &F::Image5}}, 6},
    {6, {.also = &F::handOver}, 6},
};

using enum Axis;

// The title slides in from the left; the introduction appears when it arrives.
const MotionRule<F> motionRules[] = {
    {.timer = &F::Timer1,
     .moves = {{&F::Label1, Left, +10}},
     .end = {&F::Label1, Left, '>', 143},
     .rest = {{&F::Label1, Left, 143}, {&F::Label8, Left, 80}, {&F::Label9, Left, 126}},
     .showAtEnd = {&F::Label7, &F::Label8, &F::Label9, &F::Panel2}},
};


}  // namespace

// Members are constructed in the order the class declares them, and steps comes after the
// controls, so Button2 exists when steps receives it. Moving steps above the controls in the class
// would break that.
TForm2::TForm2(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), steps(*this, stepTable, motionRules, nullptr, Button2), screens_(screens)
{
    build<F>(*this, properties, layoutTable, timerTable);
}

// Step 0 starts the title's slide and names step 1 as the next, so the first click brings the
// first scientist.
void TForm2::FormCreate() { steps.begin(0); }

// Five clicks go through steps 1 to 5, showing Image2 to Image5 and then Image1. The sixth reaches
// step 6, which calls handOver and names itself as the next step.
void TForm2::Button2Click() { steps.next(); }

// Closes this screen only, without opening another or asking for confirmation.
void TForm2::Button1Click() { closeScreen(); }

// Brings up the menu without closing this screen, unlike handOver.
void TForm2::Button3Click() { screens_->Form1.showScreen(); }

// Each tick moves Label1 by 10 from -225. After 37 ticks, about 2.6 s at 70 ms, it stands at 145,
// the first position past 143; the rule then rests it at exactly 143 and shows the introduction.
void TForm2::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }

void TForm2::handOver()
{
    screens_->Form3.showScreen();
    // Form3's timer table leaves Timer1 off, so without this line its three heading lines would
    // stay at their starting places, almost entirely outside their panel.
    screens_->Form3.Timer1.setEnabled(true);
    // Comes last, once Form3 has been shown.
    closeScreen();
}
