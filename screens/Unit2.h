// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// A historical approach to Newton's mechanics: the title slides in, three
// lines of introduction follow, then five scientists one per click, each
// portrait replacing the last while the names add up to a list; the click
// after the last one hands over to Newton's principles.
class TForm2 : public frame::Screen {
public:
    TForm2(frame::Stage &stage, OtherScreens screens);

    frame::Label Label1;
    frame::Image Image1;
    frame::Image Image2;
    frame::Image Image3;
    frame::Image Image4;
    frame::Image Image5;
    frame::Button Button1;
    frame::Button Button2;
    frame::Panel Panel1;
    frame::Label Label2;
    frame::Label Label3;
    frame::Label Label4;
    frame::Label Label5;
    frame::Label Label6;
    frame::Panel Panel2;
    frame::Label Label7;
    frame::Label Label8;
    frame::Label Label9;
    frame::Panel Panel3;
    frame::Button Button3;
    frame::TTimer Timer1;

    void FormCreate();
    void Button2Click();
    void Button1Click();
    void Button3Click();
    void Timer1Timer();

    // The last step's action (public so that the step table can name it):
    // Newton's principles come to the front with their heading sliding in,
    // and this screen closes.
    void handOver();

    // The step counter and table, with the step back and the restart.
    frame::Steps<TForm2> steps;
    int currentStep() const { return steps.current(); }

private:
    OtherScreens screens_;
};
