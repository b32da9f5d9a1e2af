#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: uniform circular motion screen.
class TForm14 : public frame::Screen {
public:
    explicit TForm14(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
