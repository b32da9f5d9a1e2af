#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The projectile screen.
class TForm8 : public frame::Screen {
public:
    explicit TForm8(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
