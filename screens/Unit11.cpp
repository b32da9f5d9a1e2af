#include "Unit11.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm11;

const WindowRecord<F> properties = {249, 121, 487, 356, {.colour = clBlue}};

}  // namespace

TForm11::TForm11(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
