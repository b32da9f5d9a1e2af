// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// The limits of Newton's mechanics: the heading slides in from the right and
// only then do the buttons appear; four steps follow, from speeds near that
// of light to absorption and emission by an atom.
class TForm9 : public frame::Screen {
public:
    TForm9(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Image Image1;
    frame::Panel Panel2;
    frame::Button Button2;
    frame::Button Button3;
    frame::Panel Panel3;
    frame::Image Image2;
    frame::Image Image3;
    frame::Image Image4;
    frame::Image Image5;
    frame::Image Image6;
    frame::Image Image7;
    frame::Image Image8;
    frame::Button Button1;
    frame::TTimer Timer1;
    frame::TTimer Timer2;
    frame::TTimer Timer3;
    frame::TTimer Timer4;
    frame::TTimer Timer5;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();

    // What the last step does, on every click of Next.
    void showApplicationsMenu();

    // The step counter and table, with the step back and the restart.
    frame::Steps<TForm9> steps;
    int currentStep() const { return steps.current(); }

private:
    OtherScreens screens_;
};
