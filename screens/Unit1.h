// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "frame/Guided.h"

// The main menu: the lesson's name, the four topics, the way out, and three
// animations that run for the whole program (the institution name and the
// credits scroll, the title blinks).
class TForm1 : public frame::Screen {
public:
    TForm1(frame::Stage &stage, OtherScreens screens);

    frame::Panel Panel1;
    frame::Label Label1;
    frame::Panel Panel2;
    frame::Label Label2;
    frame::Button Button1;
    frame::Button Button2;
    frame::Button Button3;
    frame::Button Button4;
    frame::BitButton BitBtn1;
    frame::Panel Panel3;
    frame::Label Label3;
    frame::Panel Panel4;
    frame::Label Label4;
    frame::TTimer Timer1;
    frame::TTimer Timer2;
    frame::TTimer Timer3;
    frame::TTimer Timer4;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void BitBtn1Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();

private:
    OtherScreens screens_;
};

// The credits line: the authors' names after 15 blanks, separated by runs of
// 7 to 15 blanks chosen so that the line is about as wide as its 968 px
// design in `font`.
QString creditsText(const QFont &font);
