#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: elliptic orbit and foci screen.
class TForm11 : public frame::Screen {
public:
    explicit TForm11(ScreenRegistry &screens);

    frame::Image Image1;
    frame::Button Button1;

    void Button1Click();
};
