#include "Unit6.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm6;

const WindowRecord<F> properties = {192, 114, 544, 375};

const TimerRecord<F> timerTable[] = {
    {&F::Timer1, 100, false, &F::Timer1Timer},
};

}  // namespace

TForm6::TForm6(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {}, timerTable);
}

void TForm6::Timer1Timer()
{
}
