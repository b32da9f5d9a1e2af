// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// Newton's three principles: a three-line heading slides together, then four
// buttons show, one at a time and in any order, the principle of inertia,
// the fundamental principle of dynamics, the law of action and reaction, and
// universal gravitation.
class TForm3 : public frame::Screen {
public:
    TForm3(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Label Label1;
    frame::Label Label2;
    frame::Label Label3;
    frame::Panel Panel2;
    frame::Label Label4;
    frame::Label Label5;
    frame::Label Label6;
    frame::Label Label7;
    frame::Label Label8;
    frame::Label Label9;
    frame::Label Label10;
    frame::Label Label11;
    frame::Label Label12;
    frame::Image Image1;
    frame::Image Image2;
    frame::Image Image3;
    frame::Label Label13;
    frame::Image Image4;
    frame::Label Label14;
    frame::Label Label15;
    frame::Label Label16;
    frame::Label Label17;
    frame::Label Label18;
    frame::Label Label19;
    frame::Label Label20;
    frame::Label Label21;
    frame::Label Label22;
    frame::Panel Panel3;
    frame::Button Button1;
    frame::Button Button2;
    frame::Button Button3;
    frame::Button Button7;
    frame::Button Button4;
    frame::Button Button5;
    frame::Button Button6;
    frame::TTimer Timer1;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button7Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Timer1Timer();

    // No steps: a step back or a restart brings the heading back and empties
    // the display area.
    frame::Steps<TForm3> steps;

private:
    OtherScreens screens_;
};
