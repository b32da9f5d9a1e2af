#include "Unit7.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm7;

const WindowRecord<F> properties = {192, 114, 544, 375, {.colour = clGreen}};

const TimerRecord<F> timerTable[] = {
    {&F::Timer1, 100, false, &F::Timer1Timer},
};

}  // namespace

TForm7::TForm7(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {}, timerTable);
}

void TForm7::Timer1Timer()
{
}
