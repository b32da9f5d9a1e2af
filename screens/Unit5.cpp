#include "Unit5.h"

#include "app/ScreenRegistry.h"

using namespace frame;
using enum Colour;

namespace {

using F = TForm5;

const WindowRecord<F> properties = {192, 114, 540, 362};

const TimerRecord<F> timerTable[] = {
    {&F::Timer1, 100, false, &F::Timer1Timer},
};

}  // namespace

TForm5::TForm5(ScreenRegistry &screens) : Screen(screens.stage), screens_(screens)
{
    build<F>(*this, properties, {}, timerTable);
}

void TForm5::Timer1Timer()
{
}
