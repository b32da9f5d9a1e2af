// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// The applications menu: the heading slides in, and two choice panels open
// the projectile and the limits of Newton's mechanics.
class TForm7 : public frame::Screen {
public:
    TForm7(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Image Image1;
    frame::Panel Panel2;
    frame::Panel Panel3;
    frame::Image Image2;
    frame::Panel Panel4;
    frame::Image Image3;
    frame::Button Button1;
    frame::TTimer Timer1;

    void FormCreate();
    void Panel3Click();
    void Panel4Click();
    void Button1Click();
    void Timer1Timer();

private:
    OtherScreens screens_;
};
