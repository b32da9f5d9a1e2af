#include "Unit2.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm2;

const WindowRecord<F> properties = {194, 114, 557, 375};

}  // namespace

TForm2::TForm2(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {});
}
