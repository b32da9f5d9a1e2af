// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/Guided.h"

// The figure: acceleration components on a curve screen.
class TForm10 : public frame::Screen {
public:
    explicit TForm10(frame::Stage &stage);

    frame::Panel Panel1;
    frame::Image Image1;
    frame::Button Button1;

    void Button1Click();
};
