// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// The vertical fall in air: the title drops into its band, then six steps
// bring on the forces, the speed-time curve, the equation of motion, the
// force diagram, the special case of free fall and its equations.
class TForm6 : public frame::Screen {
public:
    TForm6(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Image Image1;
    frame::Panel Panel2;
    frame::Panel Panel3;
    frame::Button Button1;
    frame::Button Button2;
    frame::Panel Panel4;
    frame::Image Image2;
    frame::Image Image3;
    frame::Image Image4;
    frame::Image Image5;
    frame::Image Image6;
    frame::Image Image7;
    frame::Image Image8;
    frame::Image Image9;
    frame::Image Image10;
    frame::Image Image11;
    frame::TTimer Timer1;
    frame::TTimer Timer2;
    frame::TTimer Timer3;
    frame::TTimer Timer4;
    frame::TTimer Timer5;
    frame::TTimer Timer6;
    frame::TTimer Timer7;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();

    // What the last step does, on every click of Next.
    void showMainMenu();

    // The step counter and table, with the step back and the restart.
    frame::Steps<TForm6> steps;
    int currentStep() const { return steps.current(); }

private:
    OtherScreens screens_;
};
