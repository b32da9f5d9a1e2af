#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The vertical fall in air screen.
class TForm6 : public frame::Screen {
public:
    explicit TForm6(ScreenRegistry &screens);

    frame::TTimer Timer1;

    void Timer1Timer();

private:
    ScreenRegistry &screens_;
};
