/*
 * Decodes an image file or PNG bytes with SDL_image and turns the surface into a blended texture.
 * Both loaders go through one helper that makes the texture, records its size and frees the
 * surface.
 */
#include "controls/PictureTexture.h"

#include <SDL2/SDL_image.h>

#include <climits>

namespace {

// Takes the surface over: made into a texture, then freed.
PictureTexture fromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    PictureTexture picture;
    if (!surface) return picture;
    if (renderer) picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (picture.texture) {
        picture.width = surface->w;
        picture.height = surface->h;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
    // The surface is freed on every path past the null check, including when no renderer or
    // texture was available.
    SDL_FreeSurface(surface);
    return picture;
}

}  // namespace

PictureTexture PictureTexture::fromFile(SDL_Renderer* renderer, const std::string& path) {
    return fromSurface(renderer, IMG_Load(path.c_str()));
}

PictureTexture PictureTexture::fromPng(SDL_Renderer* renderer, const unsigned char* bytes, size_t size) {
    // SDL_RWFromConstMem takes an int size, so larger buffers are refused rather than cut short.
    if (!renderer || !bytes || size > size_t(INT_MAX)) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return {};
    return fromSurface(renderer, IMG_LoadTyped_RW(rw, 1, "PNG"));  // frees the stream
}
