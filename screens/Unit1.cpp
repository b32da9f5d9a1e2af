// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit1.h"

#include "ScreenRegistry.h"
#include "frame/Dialogs.h"
#include "screens/Authors.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

using namespace frame;
using enum Colour;

namespace {

using F = TForm1;

const WindowRecord<F> properties = {192, 114, 544, 375,
    {.name = "القائمة الرئيسية",
     .description = "تطور جملة ميكانيكية: القائمة الرئيسية، منها يختار المتعلم أحد المواضيع الأربعة: مقاربة تاريخية لميكانيك نيوتن، وحركة كوكب أو قمر اصطناعي، والسقوط الشاقولي لجسم صلب في الهواء، والتطبيقات."},
    &F::FormCreate};

// Positions are relative to the parent, so Label3, 968 wide at -957, starts with only its last 11
// pixels inside Panel3.
const LayoutRecord<F> layoutTable[] = {
    // control        parent      Left  Top Width Height  look and content
    {NAMED(Panel1),   window, 16,   8, 505,  41, {.colour = clLime}},
    {NAMED(Label1),   &F::Panel1,   120,   8, 258,  24, {.font = {19, clRed}, .caption = "ثانوية Corvane  Tilmor  Drennal", .name = "ثانوية كورفان تيلمور درينال"}},
    {NAMED(Panel2),   window, 72,  56, 409,  57, {.colour = clLime}},
    {NAMED(Label2),   &F::Panel2,    96,  16, 190,  29, {.font = {24, clWindowText, true}, .caption = " تطور جملة ميكانيكية "}},
    {NAMED(Button1),  window, 96, 128, 355,  25, {.caption = "مقاربة تاريخية لميكانيك نيوتن"}, &F::Button1Click},
    {NAMED(Button2),  window, 96, 164, 355,  25, {.caption = " شرح حركة كوكب أو قمر أسطناعي ", .name = "شرح حركة كوكب أو قمر اصطناعي"}, &F::Button2Click},
    {NAMED(Button3),  window, 96, 200, 355,  25, {.caption = " دراسة حركة السقوط الشاقولي لجسم صلب في الهواء"}, &F::Button3Click},
    {NAMED(Button4),  window, 96, 237, 355,  25, {.caption = " تطبيقات"}, &F::Button4Click},
    {NAMED(BitBtn1),  window,  8, 247,  75,  34, {.caption = " خروج"}, &F::BitBtn1Click},
    {NAMED(Panel3),   window,  8, 296, 401,  41, {.colour = clYellow, .bevel = 5}},
    {NAMED(Label3),   &F::Panel3,  -957,  10, 968,  20, {.font = {16, clBlue, true}}},  // the credits, set by FormCreate
    {NAMED(Panel4),   window, 416, 296, 113, 41, {.colour = clAqua, .bevel = 5}},
    {NAMED(Label4),   &F::Panel4,     9,  10,  93,  20, {.font = {16, clRed}, .caption = "من إنجاز الاساتدة ", .name = "من إنجاز الأساتذة"}},
};

// All four run from the start. Timer3's first tick, at 1000 ms, finds the title still visible and
// does nothing; Timer2 opens the blinking at 2000 ms.
const TimerRecord<F> timerTable[] = {
    {NAMED(Timer1), 100, true, &F::Timer1Timer},
    {NAMED(Timer2), 2000, true, &F::Timer2Timer},
    {NAMED(Timer3), 1000, true, &F::Timer3Timer},
    {NAMED(Timer4), 100, true, &F::Timer4Timer},
};

}  // namespace

QString creditsText(const QFont &font)
{
    constexpr int kLeadingBlanks = 15, kFewest = 7, kMost = 15, kDesignWidth = 968;
    const QFontMetrics metrics(font);
    // At least 1, because this width is a divisor below.
    const int blank = std::max(1, metrics.horizontalAdvance(QLatin1Char(' ')));
    QStringList names;
    int namesWidth = 0;
    for (const char *author : kAuthors) {
        names << QString::fromUtf8(author);
        namesWidth += metrics.horizontalAdvance(names.back());
    }
    // A single name has no gap; counting 1 keeps the division defined.
    const int gaps = std::max<int>(1, int(names.size()) - 1);
    // The pixels left for the gaps, as blanks per gap. With 4 px blanks and five names 700 px wide
    // together, 968 - 60 - 700 = 208 px over 4 gaps gives 13 blanks.
    const double fit = double(kDesignWidth - kLeadingBlanks * blank - namesWidth) / (gaps * blank);
    // Long names can make fit negative; they are still kept 7 blanks apart, and the line then
    // grows past 968 px.
    const int run = std::clamp(int(std::lround(fit)), kFewest, kMost);
    return QString(kLeadingBlanks, QLatin1Char(' ')) + names.join(QString(run, QLatin1Char(' ')));
}

// The screens can only be stored here, since using them before the registry is whole throws. The
// copy refers to the registry's pointer instead of holding its value, so the click handlers later
// see it set.
TForm1::TForm1(frame::Stage &stage, OtherScreens screens)
    : Screen(stage), screens_(screens)
{
    build<F>(*this, properties, layoutTable, timerTable);
}

// Needs the layout applied first: the credits are measured in Label3's font, and the name moves on
// from its x of 120.
void TForm1::FormCreate()
{
    Label3.setText(creditsText(Label3.font()));
    setLeft(Label1, Label1.x() + 10);  // the marquee starts at 130
}

// Form2 needs no timer started from here, because its own step 0 enables its Timer1.
void TForm1::Button1Click() { screens_->Form2.showScreen(); }

void TForm1::Button2Click()
{
    // The caller switches the target's timer on, so every visit from the menu enables it again.
    screens_->Form5.Timer1.setEnabled(true);
    screens_->Form5.showScreen();
}

void TForm1::Button3Click()
{
    screens_->Form6.Timer1.setEnabled(true);
    screens_->Form6.showScreen();
}

void TForm1::Button4Click()
{
    screens_->Form7.Timer1.setEnabled(true);
    screens_->Form7.showScreen();
}

void TForm1::BitBtn1Click()
{
    // The answer arrives through a callback that uses this screen, so the screen must still exist
    // by then.
    askConfirmation(QStringLiteral("  هل أنت متاكد أنك تريد الخروج من برنامج ثانوية Drennal"),
                    QStringLiteral("هل أنت متأكد أنك تريد الخروج من برنامج ثانوية درينال"),
                    [this](Answer answer) {
                        switch (answer) {
                        case Answer::Yes: closeScreen(); break;
                        case Answer::No: showScreen(); break;
                        case Answer::Dismissed: break;
                        }
                    });
}

// The institution's name crosses its band left to right and re-enters from the left.
void TForm1::Timer1Timer()
{
    setLeft(Label1, Label1.x() + 10);
    // From -450 the label takes 96 ticks to reach 510 and wrap, about 9.6 s at 100 ms.
    if (Label1.x() > 500)
        setLeft(Label1, -450);
}

// The title blinks: Timer2 hides it and hands over to Timer3, which shows it
// again and hands back.
void TForm1::Timer2Timer()
{
    // isHidden() reports the label's own state, so the blinking does not depend on whether the
    // window itself is showing.
    if (!Label2.isHidden()) {
        Timer3.setEnabled(true);
        Label2.hide();
        Timer2.setEnabled(false);
    }
}

void TForm1::Timer3Timer()
{
    // Ignores a tick while the title is visible. Handing back to Timer2 gives about 2 s shown for
    // each 1 s hidden.
    if (Label2.isHidden()) {
        Timer2.setEnabled(true);
        showInPlace(Label2);
        Timer3.setEnabled(false);
    }
}

// The credits scroll in from the left.
void TForm1::Timer4Timer()
{
    setLeft(Label3, Label3.x() + 10);
    // The first pass starts at -957 and wraps on reaching 343; later ones start at -970 and wrap
    // on reaching 340, after 131 ticks.
    if (Label3.x() > 336)
        setLeft(Label3, -970);
}
