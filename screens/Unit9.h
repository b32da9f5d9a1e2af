#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The limits of Newton's mechanics screen.
class TForm9 : public frame::Screen {
public:
    explicit TForm9(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
