#pragma once

#include <SDL2/SDL_ttf.h>

#include <string>

// Measuring a line of UTF-8 text the one way the toolkit does: as
// TTF_SizeUTF8 gives it, shaped and kerned. Each call shapes the whole text,
// O(length); lists that measure many lines again and again go through
// TextWidthCache, which gives the same widths mostly from cached metrics.
struct TextWidth {
    // Width and height of text in font; false (both 0) when there is no font
    // or SDL_ttf cannot measure the text.
    static bool measure(TTF_Font* font, const std::string& text, int& w, int& h);
    // Width of text in font; 0 when there is no font or it cannot be measured.
    static int of(TTF_Font* font, const std::string& text);
};
