#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The the history of mechanics up to Newton screen.
class TForm2 : public frame::Screen {
public:
    explicit TForm2(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
