#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: projectile trajectory screen.
class TForm13 : public frame::Screen {
public:
    explicit TForm13(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
