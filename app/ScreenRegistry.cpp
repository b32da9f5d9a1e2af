#include "ScreenRegistry.h"

#include <array>

ScreenRegistry::ScreenRegistry(frame::Scheduler &scheduler, std::function<void()> endProgram)
    : navigator(std::move(endProgram)),
      stage{scheduler, navigator},
      Form1(*this), Form2(*this), Form3(*this), Form4(*this), Form5(*this), Form6(*this),
      Form7(*this), Form8(*this), Form9(*this), Form10(*this), Form11(*this), Form12(*this),
      Form13(*this), Form14(*this)
{
    const std::array<frame::Screen *, 14> all = {&Form1, &Form2, &Form3, &Form4, &Form5,
                                                 &Form6, &Form7, &Form8, &Form9, &Form10,
                                                 &Form11, &Form12, &Form13, &Form14};
    for (size_t i = 0; i < all.size(); ++i) {
        const QString name = QStringLiteral("Form%1").arg(i + 1);
        all[i]->setObjectName(name);
        // Every screen has the same caption: the role tells them apart to
        // window-manager rules and to tools that drive the program from outside.
        all[i]->setWindowRole(name);
    }
    navigator.setMainScreen(Form1);
}

void ScreenRegistry::start() { Form1.showScreen(); }
