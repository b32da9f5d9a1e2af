#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: equal areas screen.
class TForm12 : public frame::Screen {
public:
    explicit TForm12(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
