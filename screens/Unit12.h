#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: equal areas screen.
class TForm12 : public frame::Screen {
public:
    explicit TForm12(ScreenRegistry &screens);

    frame::Image Image1;
    frame::Button Button1;

    void Button1Click();
};
