#include "Unit4.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm4;

const WindowRecord<F> properties = {192, 114, 544, 375};

}  // namespace

TForm4::TForm4(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
