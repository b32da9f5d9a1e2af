#include "Unit13.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm13;

const WindowRecord<F> properties = {199, 100, 467, 430, {.colour = clBlue, .icon = false}};

}  // namespace

TForm13::TForm13(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
