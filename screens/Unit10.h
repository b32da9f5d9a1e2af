#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: acceleration components on a curve screen.
class TForm10 : public frame::Screen {
public:
    explicit TForm10(ScreenRegistry &screens);

    frame::Panel Panel1;
    frame::Image Image1;
    frame::Button Button1;

    void Button1Click();
};
