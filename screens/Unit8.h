// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// The projectile: six steps apply Newton's second law to a body thrown with
// a non-vertical initial velocity; during the first one a Drawing button
// opens the trajectory figure.
class TForm8 : public frame::Screen {
public:
    TForm8(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Image Image1;
    frame::Image Image2;
    frame::Image Image3;
    frame::Image Image4;
    frame::Image Image5;
    frame::Image Image6;
    frame::Image Image7;
    frame::Image Image8;
    frame::Image Image9;
    frame::Image Image10;
    frame::Button Button4;
    frame::Panel Panel2;
    frame::Button Button1;
    frame::Button Button2;
    frame::Button Button3;
    frame::TTimer Timer1;
    frame::TTimer Timer2;
    frame::TTimer Timer3;
    frame::TTimer Timer4;
    frame::TTimer Timer5;
    frame::TTimer Timer6;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();

    // What the last step does, on every click of Next.
    void showApplicationsMenu();

    // The step counter and table, with the step back and the restart.
    frame::Steps<TForm8> steps;
    int currentStep() const { return steps.current(); }

private:
    OtherScreens screens_;
};
