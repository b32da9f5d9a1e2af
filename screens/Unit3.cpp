// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit3.h"

#include "ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm3;

// Form3 names a FormCreate like the other guided screens, although its body is empty; the starting
// state is all in the layout table.
const WindowRecord<F> properties = {192, 114, 544, 375,
    {.name = "مبادئ نيوتن الثلاثة",
     .description = "مبدأ العطالة، والمبدأ الأساسي في الديناميك، وقانون الفعل ورد الفعل، ثم قانون نيوتن للجذب العام."},
    &F::FormCreate};

// The small labels (Label16 … Label22) are placed as the program's fonts draw
// the sentences: (A), (B) and F B/A centred in the blank runs of Label11 and
// Label12, F A/B and m just left of their sentence's last word, all on their
// sentence's baseline.
const LayoutRecord<F> layoutTable[] = {
    // control        parent      Left  Top Width Height  look and content
    {NAMED(Panel1),   window,       24,  16, 497,  89, {.colour = clScrollBar}},
    {NAMED(Label1),   &F::Panel1, -211,  10, 214,  20, {.font = {16, clRed}, .caption = "  بدراسات معمقة  لماقدمه العلماء السابقون ", .name = "بدراسات معمقة لما قدمه العلماء السابقون"}},
    {NAMED(Label2),   &F::Panel1,  493,  37, 372,  20, {.font = {16, clRed}, .caption = " جمع العالم نيوتن ملاحظاتهم وأبحاثهم واضاف أليها دراساته  حيث و ضع ", .name = "جمع العالم نيوتن ملاحظاتهم وأبحاثهم وأضاف إليها دراساته حيث وضع"}},
    {NAMED(Label3),   &F::Panel1, -306,  64, 321,  20, {.font = {16, clRed}, .caption = "ثلاثة مبادء أساسية تعتبر لبنة لدراسة علم الديناميك و الحركة    ", .name = "ثلاثة مبادئ أساسية تعتبر لبنة لدراسة علم الديناميك والحركة"}},
    {NAMED(Panel2),   window,       24, 117, 377, 177, {.colour = clBtnFace}},
    {NAMED(Label4),   &F::Panel2,  168,  24,  61,  16, {.font = {13, clRed}, .caption = "  مبدأ العطالة", .visible = false}},
    {NAMED(Label5),   &F::Panel2,   40,  48, 316,  16, {.font = {13, clRed}, .caption = " في معلم عطالي يحافظ كل جسم على سكونه  أو حركته المستقيمة  ", .visible = false}},
    {NAMED(Label6),   &F::Panel2,   96,  72, 216,  16, {.font = {13, clRed}, .caption = "  المنتظمة إدا لم تتدخل قوة لتغير حالته الحركية", .name = "المنتظمة إذا لم تتدخل قوة لتغير حالته الحركية", .visible = false}},
    {NAMED(Label7),   &F::Panel2,  120,  16, 140,  16, {.font = {13, clGreen}, .caption = " المبدا الآساسي في الديناميك ", .name = "المبدأ الأساسي في الديناميك", .visible = false}},
    {NAMED(Label8),   &F::Panel2,   64,  48, 289,  16, {.font = {13, clGreen}, .caption = " في معلم عطالي المجموع الشعاعي للقوة الخارجية المؤثرة     ", .name = "في معلم عطالي المجموع الشعاعي للقوى الخارجية المؤثرة", .visible = false}},
    {NAMED(Label9),   &F::Panel2,   48,  96, 293,  16, {.font = {13, clGreen}, .caption = " تساوي حاصل جداء كتلتها مضروبة في تسارع مركز عطالتها ", .visible = false}},
    {NAMED(Label10),  &F::Panel2,  136,   8, 135,  24, {.font = {19, clBlue}, .caption = " قانون الفعل ورد الفعل", .visible = false}},
    {NAMED(Label11),  &F::Panel2,   61,  40, 292,  16, {.font = {13, clBlue}, .caption = " إدا أثرت جملة ميكانيكية        على جملة ميكانيكية         بقوة  ", .name = "إذا أثرت جملة ميكانيكية (أَ) على جملة ميكانيكية (بي) بقوة إف أَ على بي", .visible = false}},
    {NAMED(Label12),  &F::Panel2,   33,  66, 328,  16, {.font = {13, clBlue}, .caption = "فأن الجملة         تأثر على الجملة       بقوة               تساويها في الشدة ", .name = "فإن الجملة (بي) تؤثر على الجملة (أَ) بقوة إف بي على أَ تساويها في الشدة", .visible = false}},
    {NAMED(Image1),   &F::Panel2,  144, 112, 105,  41, {.picture = "Form3_Image1.jpg", .visible = false}},
    {NAMED(Image2),   &F::Panel2,  136, 120,  97,  41, {.picture = "Form3_Image2.jpg", .visible = false}},
    {NAMED(Image3),   &F::Panel2,  152, 128, 105,  41, {.picture = "Form3_Image3.jpg", .visible = false}},
    {NAMED(Label13),  &F::Panel2,   96,   8, 197,  20, {.font = {16, clTeal}, .caption = " يعطى قانون نيوتن  للجدب العام كما يلي", .name = "يعطى قانون نيوتن للجذب العام كما يلي", .visible = false}},
    {NAMED(Image4),   &F::Panel2,   88,  32, 225, 137, {.picture = "Form3_Image4.jpg", .stretch = true, .visible = false}},
    {NAMED(Label14),  &F::Panel2,  112,  88, 194,  16, {.font = {13, clBlue}, .caption = " وتعاكسها في الآتجاه و لها نفس الحامل", .name = "وتعاكسها في الاتجاه ولها نفس الحامل", .visible = false}},
    {NAMED(Label15),  &F::Panel2,  152,  72, 144,  16, {.font = {13, clGreen}, .caption = "على جملة ميكانيكية كتلتها     ", .name = "على جملة ميكانيكية كتلتها إم", .visible = false}},
    {NAMED(Label16),  &F::Panel2,  134,  72,  11,  16, {.font = {13, clGreen}, .caption = "m", .name = "إم", .visible = false}},
    {NAMED(Label17),  &F::Panel2,  214,  42,  13,  13, {.caption = "(A)", .name = "(أَ)", .visible = false}},
    {NAMED(Label18),  &F::Panel2,   93,  42,  13,  13, {.caption = "(B)", .name = "(بي)", .visible = false}},
    {NAMED(Label19),  &F::Panel2,   29,  42,  28,  13, {.caption = "F A/B", .name = "إف أَ على بي", .visible = false}},
    {NAMED(Label20),  &F::Panel2,  287,  68,  13,  13, {.caption = "(B)", .name = "(بي)", .visible = false}},
    {NAMED(Label21),  &F::Panel2,  190,  68,  13,  13, {.caption = "(A)", .name = "(أَ)", .visible = false}},
    {NAMED(Label22),  &F::Panel2,  126,  68,  28,  13, {.caption = "F B/A", .name = "إف بي على أَ", .visible = false}},
    {NAMED(Panel3),   window,      408, 117, 113, 177, {.colour = clRed}},
    {NAMED(Button1),  &F::Panel3,    8,   8,  97,  33, {.caption = " المبدأ الآول  ", .name = "المبدأ الأول"}, &F::Button1Click},
    {NAMED(Button2),  &F::Panel3,    8,  53,  97,  33, {.caption = " المبدأ الثاني"}, &F::Button2Click},
    {NAMED(Button3),  &F::Panel3,    8,  96,  97,  33, {.caption = " المبدأ الثالث"}, &F::Button3Click},
    {NAMED(Button7),  &F::Panel3,    8, 136,  97,  33, {.caption = "ملاحظة"}, &F::Button7Click},
    {NAMED(Button4),  window,       26, 305,  75,  25, {.caption = " خروج"}, &F::Button4Click},
    {NAMED(Button5),  window,      440, 305,  75,  25, {.caption = "التالي"}, &F::Button5Click},
    {NAMED(Button6),  window,      346, 306,  75,  25, {.caption = "العودة"}, &F::Button6Click},
};

// Off until another screen starts it: Form2's handOver enables it right after showing this screen.
// At 100 ms a tick, this interval sets the pace of the heading's slide.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 100, false, &F::Timer1Timer},
};

// What the display area can show: one group at a time.
enum class Group { Inertia, Dynamics, ActionReaction, Gravitation };

// Indexed by the value of Group, so the rows must stay in the order of the enumerators:
// Gravitation is 3 and picks the row with Label13 and Image4. No control belongs to two rows.
// Within a row the order is the one in which controls are announced, so Label15 and Label16 stand
// before Label9 to follow the sentence down the panel, at 48, 72 and 96.
const Controls<F> displayGroups[] = {
    {&F::Label4, &F::Label5, &F::Label6, &F::Image1},
    {&F::Label7, &F::Label8, &F::Label15, &F::Label16, &F::Label9, &F::Image2},
    {&F::Label10, &F::Label11, &F::Label12, &F::Label14, &F::Label17, &F::Label18, &F::Label19,
     &F::Label20, &F::Label21, &F::Label22, &F::Image3},
    {&F::Label13, &F::Image4},
};

// Switches the display area to one group, whichever was shown before, so the buttons can be
// pressed in any order and no record of the current group is needed. Pressing the same button
// twice hides nothing and announces the group again.
void showGroup(F &form, Group shown)
{
    // Hides the other three groups before showing the chosen one, because the groups overlap in
    // the same panel. Rows are compared by address, which works because the loop takes references
    // into displayGroups; a copy of the row would never match, and the chosen group would be
    // hidden too.
    for (const Controls<F> &group : displayGroups)
        if (&group != &displayGroups[int(shown)])
            for (const auto &control : group)
                control.in(form)->hide();
    // Each control is made visible before it is reported to the announcer, in the order of its
    // row.
    for (const auto &control : displayGroups[int(shown)]) {
        showInPlace(*control.in(form));
        form.announcer().arrive(*control.in(form));
    }
    // Called once after the loop, so the whole group has been reported before anything is spoken;
    // inside the loop it would run for each control.
    form.announcer().speak();
    form.announcer().settle();
}

using enum Axis;

// The three heading lines slide together: the first and third from the
// left, the second from the right.
const MotionRule<F> motionRules[] = {
    {.timer = &F::Timer1,
     .moves = {{&F::Label1, Left, +10}, {&F::Label2, Left, -10}, {&F::Label3, Left, +10}},
     .end = {&F::Label1, Left, '>', 100},
     .rest = {{&F::Label1, Left, 125}, {&F::Label2, Left, 54}, {&F::Label3, Left, 81}}},
};

}  // namespace

// The step table is empty because the reader picks the principles freely by button, with no fixed
// sequence. The heading's motion rules and Timer1 are still handed over, where Form2 passes a step
// table and a null timer.
TForm3::TForm3(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), steps(*this, {}, motionRules, &F::Timer1, Button5), screens_(screens)
{
    // Uses the three tables above; the step object is already constructed by then, as it is set up
    // in the initializer list.
    build<F>(*this, properties, layoutTable, timerTable);
}

// Nothing to set up: the heading and the empty display area come from the layout.
void TForm3::FormCreate() {}

// The first principle: a title, a sentence split over two labels, and its picture.
void TForm3::Button1Click() { showGroup(*this, Group::Inertia); }

// The second principle's sentence is spread over Label8, Label15 and Label9, with the m of Label16
// as a label of its own, so these must appear and vanish together.
void TForm3::Button2Click() { showGroup(*this, Group::Dynamics); }

// The largest group, eleven controls. Label17 to Label22 fill the blanks left in the sentences of
// Label11 and Label12, so a sentence shown without them would have holes in it.
void TForm3::Button3Click() { showGroup(*this, Group::ActionReaction); }

// The remark on gravitation uses the same display area as the principles and therefore replaces
// whichever of them is showing.
void TForm3::Button7Click() { showGroup(*this, Group::Gravitation); }

// Closes this screen alone; no other screen is opened from here.
void TForm3::Button4Click() { closeScreen(); }

void TForm3::Button5Click()
{
    // Form4's timer is enabled before the screen is shown, as the menu does for its topics. This
    // screen is not closed here, unlike Form2 when it hands over.
    screens_->Form4.Timer1.setEnabled(true);
    screens_->Form4.showScreen();
}

// Goes back to the historical screen, which closed itself when it handed over. Nothing here
// touches its steps or its timer.
void TForm3::Button6Click() { screens_->Form2.showScreen(); }

// Only Label1 decides when the slide ends. Going from -211 by 10, it first passes 100 at 109,
// after 32 ticks or about 3.2 s. By then Label2 has come from 493 to 173 and Label3 from -306 to
// 14; the rest positions 125, 54 and 81 then put all three in their final places. A change to a
// starting position or step in the layout or rule shifts these numbers.
void TForm3::Timer1Timer() { runMotion(*this, motionRules, &F::Timer1); }
