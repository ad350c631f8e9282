// Whether the session names a display server: an X11 DISPLAY or a WAYLAND_DISPLAY that is not empty.
#pragma once

#include <cstdlib>

inline bool HasDisplayEnvironment()
{
    const char* X11 = std::getenv("DISPLAY");
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    return (X11 && *X11) || (Wayland && *Wayland);
}
