#pragma once

#include "frame/Guided.h"

class ScreenRegistry;

// The figure: elliptic orbit and foci screen.
class TForm11 : public frame::Screen {
public:
    explicit TForm11(ScreenRegistry &screens);

private:
    ScreenRegistry &screens_;
};
