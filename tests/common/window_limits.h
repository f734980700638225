#pragma once

#include "shell/settings_file.h"

namespace zw::testing {

// A main window of the base size on a 1024 x 768 screen, for reading
// settings without a real screen.
inline shell::WindowLimits BaseWindowLimits(bool shifted = false) {
    shell::WindowLimits l;
    l.BaseWidth = 591;
    l.BaseHeight = 510;
    l.MinWidth = 400;
    l.MinHeight = 300;
    l.ScreenWidth = 1024;
    l.ScreenHeight = 768;
    l.FrameHeight = 30;
    l.Shifted = shifted;
    return l;
}

} // namespace zw::testing
