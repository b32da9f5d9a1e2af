#include "Unit9.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm9;

const WindowRecord<F> properties = {192, 114, 544, 375, {.colour = clRed}};

}  // namespace

TForm9::TForm9(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
