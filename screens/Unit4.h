// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// The general study of motion: the title assembles from three words, then
// five steps show the position, velocity and acceleration vectors, their
// magnitudes, the acceleration in the Frenet frame, its tangential and normal
// components and what each is responsible for. Two buttons open the curve
// and the circular-motion figures.
class TForm4 : public frame::Screen {
public:
    TForm4(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Label Label1;
    frame::Label Label2;
    frame::Label Label3;
    frame::Button Button1;
    frame::Button Button3;
    frame::Panel Panel2;
    frame::Label Label4;
    frame::Label Label5;
    frame::Image Image1;
    frame::Image Image2;
    frame::Image Image3;
    frame::Image Image4;
    frame::Image Image5;
    frame::Panel Panel3;
    frame::Button Button4;
    frame::Button Button2;
    frame::Button Button5;
    frame::TTimer Timer1;
    frame::TTimer Timer2;
    frame::TTimer Timer3;
    frame::TTimer Timer4;
    frame::TTimer Timer5;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();

    // The last step's action (public so that the step table can name it).
    void showMainMenu();

    // The step counter and table, with the step back and the restart.
    frame::Steps<TForm4> steps;
    int currentStep() const { return steps.current(); }

private:
    OtherScreens screens_;
};
