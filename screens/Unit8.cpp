#include "Unit8.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm8;

const WindowRecord<F> properties = {192, 114, 544, 375};

}  // namespace

TForm8::TForm8(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
