// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit14.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm14;

const WindowRecord<F> properties = {188, 19, 592, 534,
    {.colour = clTeal, .borderIcons = BorderIcons::Default, .icon = false,
     .name = "رسم الحركة الدائرية المنتظمة",
     .description = "رسم جسم في حركة دائرية منتظمة، مع أشعة سرعته والقوة المؤثرة عليه وتسارعه الناظمي."}};

// The figure's box takes the picture's size.
const LayoutRecord<F> layoutTable[] = {
    // control      parent      Left  Top Width Height  look and content
    {NAMED(Image1),  window,        9,   8, 508, 487, {.picture = "Form14_Image1.bmp", .autoSize = true}},
    {NAMED(Button1), window,      526, 208,  49, 137, {.caption = "العودة"}, &F::Button1Click},
};

}  // namespace

TForm14::TForm14(frame::Stage &stage) : Screen(stage)
{
    build<F>(*this, properties, layoutTable);
}

void TForm14::Button1Click() { closeScreen(); }
