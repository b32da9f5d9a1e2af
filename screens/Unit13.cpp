// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit13.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm13;

const WindowRecord<F> properties = {199, 100, 467, 430,
    {.colour = clBlue, .icon = false,
     .name = "رسم مسار القذيفة",
     .description = "رسم مسار قذيفة على شكل قطع مكافئ، مع ذروته ومداه."}};

// The figure's box takes the picture's size.
const LayoutRecord<F> layoutTable[] = {
    // control      parent      Left  Top Width Height  look and content
    {NAMED(Image1),  window,        9,   8, 381, 380, {.picture = "Form13_Image1.bmp", .autoSize = true}},
    {NAMED(Button1), window,      400, 168,  49,  89, {.caption = "العودة"}, &F::Button1Click},
};

}  // namespace

TForm13::TForm13(frame::Stage &stage) : Screen(stage)
{
    build<F>(*this, properties, layoutTable);
}

void TForm13::Button1Click() { closeScreen(); }
