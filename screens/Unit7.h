#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The applications menu screen.
class TForm7 : public frame::Screen {
public:
    explicit TForm7(ScreenRegistry &screens);

    frame::TTimer Timer1;

    void Timer1Timer();

private:
    ScreenRegistry &screens_;
};
