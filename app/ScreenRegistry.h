#pragma once

#include "frame/Screen.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "screens/Unit6.h"
#include "screens/Unit7.h"
#include "screens/Unit8.h"
#include "screens/Unit9.h"
#include "screens/Unit10.h"
#include "screens/Unit11.h"
#include "screens/Unit12.h"
#include "screens/Unit13.h"
#include "screens/Unit14.h"

#include <functional>

// Every screen of the courseware, built once in this order (each one's
// OnCreate right after it) and kept until the program ends.
class ScreenRegistry {
public:
    ScreenRegistry(frame::Scheduler &scheduler, std::function<void()> endProgram);

    // Shows the main menu, the only screen visible at start.
    void start();

    frame::Navigator navigator;
    frame::Stage stage;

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
