// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

class ScreenRegistry;

// How a screen's handlers reach the other screens: through the registry once
// every screen is built. While screens are still being built (a layout, an
// OnCreate) a later screen does not exist yet, so reaching any screen then is
// refused instead of touching an unbuilt one.
class OtherScreens {
public:
    // `complete` is the registry's own pointer to itself, set once it is whole.
    explicit OtherScreens(ScreenRegistry *const &complete) : complete_(complete) {}

    ScreenRegistry *operator->() const
    {
        if (!complete_)
            throw std::logic_error("a screen reached another before every screen was built");
        return complete_;
    }

private:
    ScreenRegistry *const &complete_;
};
