// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// The motion of a planet or satellite: two derivation steps, then Kepler's
// laws with three law panels that show each law's statement at any time.
class TForm5 : public frame::Screen {
public:
    TForm5(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Image Image1;
    frame::Image Image9;
    frame::Image Image10;
    frame::Button Button1;
    frame::Panel Panel2;
    frame::Image Image5;
    frame::Image Image6;
    frame::Image Image7;
    frame::Image Image8;
    frame::Image Image11;
    frame::Image Image12;
    frame::Image Image13;
    frame::Image Image14;
    frame::Image Image15;
    frame::Button Button3;
    frame::Button Button4;
    frame::Panel Panel3;
    frame::Panel Panel4;
    frame::Image Image2;
    frame::Panel Panel5;
    frame::Image Image3;
    frame::Panel Panel6;
    frame::Image Image4;
    frame::Button Button2;
    frame::TTimer Timer1;
    frame::TTimer Timer2;
    frame::TTimer Timer3;
    frame::TTimer Timer4;
    frame::TTimer Timer5;
    frame::TTimer Timer6;
    frame::TTimer Timer7;

    void FormCreate();
    void Button1Click();
    void Panel4Click();
    void Panel5Click();
    void Panel6Click();
    void Button3Click();
    void Button4Click();
    void Button2Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();

    // The last step's action (public so that the step table can name it).
    void showMainMenu();

    // The step counter and table, with the step back and the restart.
    frame::Steps<TForm5> steps;
    int currentStep() const { return steps.current(); }

private:
    OtherScreens screens_;
};
