#include "Unit10.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm10;

const WindowRecord<F> properties = {192, 114, 544, 468, {.colour = clActiveCaption, .borderIcons = BorderIcons::Default}};

}  // namespace

TForm10::TForm10(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
