#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The motion of a planet or satellite screen.
class TForm5 : public frame::Screen {
public:
    explicit TForm5(ScreenRegistry &screens);

    frame::TTimer Timer1;

    void Timer1Timer();

private:
    ScreenRegistry &screens_;
};
