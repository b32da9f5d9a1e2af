#include "ScreenRegistry.h"

ScreenRegistry::ScreenRegistry(frame::Scheduler &scheduler, std::function<void()> endProgram)
    : navigator(std::move(endProgram)),
      stage{scheduler, navigator},
      Form1(*this), Form2(*this), Form3(*this), Form4(*this), Form5(*this), Form6(*this),
      Form7(*this), Form8(*this), Form9(*this), Form10(*this), Form11(*this), Form12(*this),
      Form13(*this), Form14(*this)
{
    navigator.setMainScreen(Form1);
}

void ScreenRegistry::start() { Form1.showScreen(); }
