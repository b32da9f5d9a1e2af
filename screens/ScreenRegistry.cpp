// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenRegistry.h"

ScreenRegistry::ScreenRegistry(frame::Scheduler &scheduler, std::function<void()> endProgram)
    : navigator(std::move(endProgram)),
      stage{scheduler, navigator},
      Form1(stage, others()), Form2(stage, others()), Form3(stage, others()),
      Form4(stage, others()), Form5(stage, others()), Form6(stage, others()),
      Form7(stage, others()), Form8(stage, others()), Form9(stage, others()),
      Form10(stage), Form11(stage), Form12(stage), Form13(stage), Form14(stage)
{
    const std::array<frame::Screen *, 14> screens = all();
    for (size_t i = 0; i < screens.size(); ++i) {
        const QString name = QStringLiteral("Form%1").arg(i + 1);
        screens[i]->setObjectName(name);
        // Every screen has the same caption: the role tells them apart to
        // window-manager rules and to tools that drive the program from outside.
        screens[i]->setWindowRole(name);
    }
    navigator.setMainScreen(Form1);
    complete_ = this;
}

std::array<frame::Screen *, 14> ScreenRegistry::all()
{
    return {&Form1, &Form2, &Form3, &Form4, &Form5, &Form6, &Form7,
            &Form8, &Form9, &Form10, &Form11, &Form12, &Form13, &Form14};
}

void ScreenRegistry::start() { Form1.showScreen(); }
