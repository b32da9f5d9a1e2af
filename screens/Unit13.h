/*
 * Declares a screen with one picture and one button that closes it.
 */
#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: projectile trajectory screen.
class TForm13 : public frame::Screen {
public:
    explicit TForm13(ScreenRegistry &screens);

    frame::Image Image1;
    frame::Button Button1;

    void Button1Click();
};
