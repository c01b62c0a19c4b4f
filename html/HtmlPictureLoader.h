#pragma once

#include <SDL2/SDL.h>

#include <string>

// Loads the picture an "img" names: a file path, or a "data:" URI whose text
// after "base64," is the picture in Base64.
class HtmlPictureLoader {
public:
    // The picture as a new surface (the caller frees it), or null when the
    // source names no readable picture: a missing file, a directory or
    // other non-regular file, bytes that are not a picture, a data URI
    // without "base64," or with text that does not decode.
    static SDL_Surface* load(const std::string& src);
    // The picture at the size it is shown, w x h, as a new ARGB8888 surface
    // (the caller frees it), or null as for `load`. Each shown pixel takes the
    // nearest pixel of the decoded picture, which is read in place: no copy
    // of it at full size is made, and it is freed before this returns.
    // Costs the decoding plus O(w * h).
    static SDL_Surface* loadShown(const std::string& src, int w, int h);
    // The same scaling of a decoded picture (left to the caller).
    static SDL_Surface* scaled(SDL_Surface* picture, int w, int h);
};
