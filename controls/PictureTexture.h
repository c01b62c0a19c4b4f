#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

// A picture made into a blended texture of a renderer, as the image panel
// and the image button hold theirs; the decoded pixels are freed at once.
struct PictureTexture {
    SDL_Texture* texture = nullptr;  // the caller's, to keep and to give up
    int width = 0, height = 0;
    explicit operator bool() const { return texture != nullptr; }

    // Empty when the file cannot be read or decoded, or there is no
    // renderer or texture for it.
    static PictureTexture fromFile(SDL_Renderer* renderer, const std::string& path);
    // The same for PNG bytes in memory.
    static PictureTexture fromPng(SDL_Renderer* renderer, const unsigned char* bytes, size_t size);
};
