#pragma once

#include <SDL2/SDL.h>

// A direct child of a window that moves or stretches with the window itself
// (the menu bar, the status bar, a stretching cairo panel).
class IWindowResizeFollower {
public:
    virtual ~IWindowResizeFollower() = default;
    virtual void followWindowResize(SDL_Renderer* r, int oldW, int oldH, int newW, int newH) = 0;
    // Pixels it keeps along the window's top (bottom) edge, which the
    // window's sizer leaves free: the menu bar's and the status bar's
    // height. None by default.
    virtual int topBand() const { return 0; }
    virtual int bottomBand() const { return 0; }
};
