// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/Guided.h"

// The figure: elliptic orbit and foci screen.
class TForm11 : public frame::Screen {
public:
    explicit TForm11(frame::Stage &stage);

    frame::Image Image1;
    frame::Button Button1;

    void Button1Click();
};
