#include "Unit14.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm14;

const WindowRecord<F> properties = {188, 19, 592, 534, {.colour = clTeal, .borderIcons = BorderIcons::Default, .icon = false}};

}  // namespace

TForm14::TForm14(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
