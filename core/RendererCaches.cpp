/*
 * Calls the text image cache, the text atlas and the texture graveyard together, per renderer or
 * for all renderers, so callers age or release them in one call.
 */
#include "core/RendererCaches.h"

#include "core/TextAtlas.h"
#include "core/TextImageCache.h"
#include "core/TextureGraveyard.h"

void RendererCaches::endFrame(SDL_Renderer* renderer) {
    TextImageCache::advance(renderer);
    TextAtlas::advance(renderer);
    TextureGraveyard::advance(renderer);
}

void RendererCaches::release(SDL_Renderer* renderer) {
    TextImageCache::release(renderer);
    TextAtlas::release(renderer);
    TextureGraveyard::release(renderer);
}

void RendererCaches::releaseAll() {
    TextImageCache::releaseAll();
    TextAtlas::releaseAll();
    TextureGraveyard::releaseAll();
}

// Only the text cache and the atlas are asked to drop the font's pictures; the graveyard is not
// called here.
void RendererCaches::forgetFont(TTF_Font* font) {
    TextImageCache::forgetFont(font);
    TextAtlas::forgetFont(font);
}
