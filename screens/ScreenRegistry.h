// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OtherScreens.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit13.h"
#include "Unit14.h"

#include <array>
#include <functional>

// Every screen of the courseware, built once in this order (each one's
// OnCreate right after it) and kept until the program ends.
class ScreenRegistry {
public:
    ScreenRegistry(frame::Scheduler &scheduler, std::function<void()> endProgram);

    // Shows the main menu, the only screen visible at start.
    void start();
    // The fourteen screens in creation order.
    std::array<frame::Screen *, 14> all();

    frame::Navigator navigator;
    frame::Stage stage;

private:
    // Set once every screen is built; declared before the screens, which
    // hold on to it while they are built.
    ScreenRegistry *complete_ = nullptr;
    OtherScreens others() const { return OtherScreens(complete_); }

public:
    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    TForm4 Form4;
    TForm5 Form5;
    TForm6 Form6;
    TForm7 Form7;
    TForm8 Form8;
    TForm9 Form9;
    TForm10 Form10;
    TForm11 Form11;
    TForm12 Form12;
    TForm13 Form13;
    TForm14 Form14;
};
