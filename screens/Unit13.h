// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/Guided.h"

// The figure: projectile trajectory screen.
class TForm13 : public frame::Screen {
public:
    explicit TForm13(frame::Stage &stage);

    frame::Image Image1;
    frame::Button Button1;

    void Button1Click();
};
