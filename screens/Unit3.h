#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The Newton's three principles screen.
class TForm3 : public frame::Screen {
public:
    explicit TForm3(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
