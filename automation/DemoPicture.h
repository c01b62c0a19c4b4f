#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

struct AppWindow;

// The pictures of the script language: a window's picture as drawn now, a
// widget's part of it, and the comparison with a stored PNG (capture,
// expect_image, expect_widget_image). Every picture is read by `ofWindow`
// alone, so a change to how windows are drawn is followed in one place.
class DemoPicture {
public:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

    // What a comparison allows when the script says nothing: a channel may
    // be off by kDefaultTolerance, and up to kAllowedPixels pixels may
    // differ beyond that.
    static constexpr int kDefaultTolerance = 32;
    static constexpr long kAllowedPixels = 16;

    // The window's picture: its root drawn, the renderer's pixels read back
    // (32-bit RGBA in memory order). Null with the message on failure.
    static Surface ofWindow(AppWindow* aw, std::string& message);
    // The part of a picture inside the rectangle, cut to the picture; null
    // when nothing of the rectangle lies inside.
    static Surface cut(const SDL_Surface* picture, const SDL_Rect& area);

    static bool save(SDL_Surface* picture, const std::string& path, std::string& message);

    // The pixels whose red, green, blue or alpha differ by more than the
    // tolerance between the two pictures, unless each picture's pixel has a
    // match among the other picture's pixel and its eight neighbours; pixels
    // outside the smaller of two pictures of different sizes count as
    // differing. With `diff`, a
    // picture of the larger size: the expected picture faded to grey, the
    // differing pixels red.
    static long countDifferences(const SDL_Surface* expected, const SDL_Surface* actual, int tolerance,
                                 Surface* diff);

    // Compares the picture with the PNG at `path`. A missing reference is
    // written when GUI_DEMO_UPDATE_IMAGES is 1. On a difference the actual
    // picture and the difference picture are written beside the reference
    // ("NAME.actual.png", "NAME.diff.png") and false comes with the message.
    static bool matches(SDL_Surface* picture, const std::string& path, int tolerance, std::string& message);

    // "dir/NAME.png" -> "dir/NAME<suffix>" ("dir/NAME.actual.png").
    static std::string besidePath(const std::string& path, const char* suffix);
};
