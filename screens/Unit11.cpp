// SPDX-License-Identifier: GPL-3.0-or-later AND CC-BY-SA-4.0
#include "Unit11.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm11;

const WindowRecord<F> properties = {249, 121, 487, 356,
    {.colour = clBlue,
     .name = "رسم القانون الأول لكيبلر",
     .description = "رسم مدار إهليلجي تشغل الشمس أحد محرقيه."}};

// The figure's box takes the picture's size.
const LayoutRecord<F> layoutTable[] = {
    // control      parent      Left  Top Width Height  look and content
    {NAMED(Image1),  window,        8,   8, 393, 305, {.picture = "Form11_Image1.jpg", .autoSize = true}},
    {NAMED(Button1), window,      416, 120,  49,  89, {.caption = "العودة"}, &F::Button1Click},
};

}  // namespace

TForm11::TForm11(frame::Stage &stage) : Screen(stage)
{
    build<F>(*this, properties, layoutTable);
}

void TForm11::Button1Click() { closeScreen(); }
