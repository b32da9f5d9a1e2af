// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit12.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm12;

const WindowRecord<F> properties = {192, 114, 458, 346,
    {.colour = clHighlight, .icon = false, .rightToLeft = true,
     .name = "رسم القانون الثاني لكيبلر",
     .description = "رسم المساحات المتساوية التي يمسحها المستقيم الواصل بين الشمس والكوكب في مدد زمنية متساوية."}};

// The figure's box takes the picture's size.
const LayoutRecord<F> layoutTable[] = {
    // control      parent      Left  Top Width Height  look and content
    {NAMED(Image1),  window,       12,  11, 423, 261, {.picture = "Form12_Image1.jpg", .autoSize = true}},
    {NAMED(Button1), window,      176, 280,  75,  25, {.caption = "العودة"}, &F::Button1Click},
};

}  // namespace

TForm12::TForm12(frame::Stage &stage) : Screen(stage)
{
    build<F>(*this, properties, layoutTable);
}

void TForm12::Button1Click() { closeScreen(); }
