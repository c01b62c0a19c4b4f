/*
 * Keeps a window's frame between presents, either in the back buffer or in a target texture, and
 * tells when it must be redrawn whole. A frame runs begin, drawing, show, SDL_RenderPresent and
 * then presented. The first show plants a probe pixel, and the presented that follows reads it
 * back to choose the place. needsWhole combines the valid flag, the settling countdown and the
 * size.
 */
#include "core/WindowPicture.h"

#include "core/TextureGraveyard.h"

namespace {

// Reads only pixel (0,0) of the current target; false when the renderer cannot read pixels back.
bool readCorner(SDL_Renderer* r, uint32_t& px) {
    SDL_Rect one{0, 0, 1, 1};
    return SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &px, 4) == 0;
}

}  // namespace

bool WindowPicture::needsWhole(int w, int h) const { return !valid || settling > 0 || w != width || h != height; }

void WindowPicture::begin(SDL_Renderer* r, int w, int h) {
    // Settling starts only when an earlier size existed, so the very first frame does not count
    // down.
    if (w != width || h != height) {
        valid = false;
        if (width > 0) settling = SettleFrames;
    }
    width = w;
    height = h;
    if (where != Place::Texture) {
        SDL_SetRenderTarget(r, nullptr);
        return;
    }
    int tw = 0, th = 0;
    // A texture of an earlier size, or one SDL no longer answers for, is replaced; a fresh texture
    // holds nothing, hence valid is cleared.
    if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h)) {
        TextureGraveyard::retire(r, texture);
        texture = nullptr;
    }
    if (!texture) {
        texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Without blending, the copy in show overwrites the screen instead of mixing with it.
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        valid = false;
    }
    SDL_SetRenderTarget(r, texture);
}

void WindowPicture::show(SDL_Renderer* r) {
    valid = true;
    if (settling > 0) --settling;
    if (where == Place::Texture) {
        SDL_SetRenderTarget(r, nullptr);
        if (texture) SDL_RenderCopy(r, texture, nullptr, nullptr);
        return;
    }
    if (where == Place::BackBuffer) return;
    // First frame: mark the corner pixel one step off in blue (no eye sees
    // it) and look after the present whether the back buffer still has it.
    uint32_t px = 0;
    // Without pixel readback the probe cannot work, so texture mode is chosen at once and the next
    // frame redraws whole.
    if (!readCorner(r, px)) {
        where = Place::Texture;
        valid = false;
        return;
    }
    marked = px ^ 0x100u;
    // The draw colour and blend mode are saved and restored around the fill, so callers see no
    // change to renderer state.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(r, &mode);
    Uint8 cr, cg, cb, ca;
    SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Uint8(marked >> 24), Uint8(marked >> 16), Uint8(marked >> 8), Uint8(marked));
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderFillRect(r, &one);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
    SDL_SetRenderDrawBlendMode(r, mode);
    probing = true;
}

void WindowPicture::presented(SDL_Renderer* r) {
    if (!probing) return;
    probing = false;
    uint32_t px = 0;
    where = readCorner(r, px) && px == marked ? Place::BackBuffer : Place::Texture;
    // The next frame draws the whole picture again: in the texture the
    // first time, and over the marked pixel in the back buffer.
    valid = false;
}

void WindowPicture::keepInTexture() {
    where = Place::Texture;
    probing = false;
    valid = false;
}

bool WindowPicture::read(SDL_Renderer* r, std::vector<uint32_t>& out) {
    if (width < 1 || height < 1) return false;
    // out takes the size from the last begin; in texture mode the texture is read and the earlier
    // target restored, otherwise the current target is read.
    out.assign(static_cast<size_t>(width) * height, 0);
    SDL_Texture* before = SDL_GetRenderTarget(r);
    if (where == Place::Texture) SDL_SetRenderTarget(r, texture);
    const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(), width * 4) == 0;
    if (where == Place::Texture) SDL_SetRenderTarget(r, before);
    return ok;
}

void WindowPicture::release(SDL_Renderer* r) {
    if (texture) TextureGraveyard::retire(r, texture);
    texture = nullptr;
    valid = false;
}
