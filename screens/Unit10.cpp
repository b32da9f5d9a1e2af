// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit10.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm10;

const WindowRecord<F> properties = {192, 114, 544, 468,
    {.colour = clActiveCaption, .borderIcons = BorderIcons::Default,
     .name = "رسم مركبات التسارع",
     .description = "رسم شعاع التسارع عند نقطة من مسار منحن، ومركباته المماسية والناظمية والديكارتية."}};

// The figure's box takes the picture's size.
const LayoutRecord<F> layoutTable[] = {
    // control      parent      Left  Top Width Height  look and content
    {NAMED(Panel1),  window,       25,  16, 480, 409, {.colour = clTeal, .bevel = 7}},
    {NAMED(Image1),  &F::Panel1,   12,  13, 347, 368, {.picture = "Form10_Image1.jpg", .autoSize = true}},
    {NAMED(Button1), &F::Panel1,  378, 144,  75, 113, {.caption = "العودة"}, &F::Button1Click},
};

}  // namespace

TForm10::TForm10(frame::Stage &stage) : Screen(stage)
{
    build<F>(*this, properties, layoutTable);
}

void TForm10::Button1Click() { closeScreen(); }
