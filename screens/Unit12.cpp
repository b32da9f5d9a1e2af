#include "Unit12.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm12;

const WindowRecord<F> properties = {192, 114, 458, 346, {.colour = clHighlight, .icon = false, .rightToLeft = true}};

}  // namespace

TForm12::TForm12(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
