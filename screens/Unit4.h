#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The general study of motion screen.
class TForm4 : public frame::Screen {
public:
    explicit TForm4(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
