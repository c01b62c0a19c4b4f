/*
 * Wraps TTF_SizeUTF8 so callers get zeros, never stale or partial sizes, whenever the font is
 * missing or measuring fails.
 */
#include "core/TextWidth.h"

bool TextWidth::measure(TTF_Font* font, const std::string& text, int& w, int& h) {
    w = h = 0;
    if (!font) return false;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) return true;
    w = h = 0;
    return false;
}

int TextWidth::of(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return measure(font, text, w, h) ? w : 0;
}
