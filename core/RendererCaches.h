#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

// What the toolkit keeps per renderer from one frame to the next: the text
// cache, the text atlas and the texture graveyard. One place ages them at the
// end of a frame and lets them go with their renderer or a font.
class RendererCaches {
public:
    // End of a frame of this renderer: unused pictures age, retired
    // textures whose frames are over are destroyed.
    static void endFrame(SDL_Renderer* renderer);
    // Everything kept for the renderer goes (before the renderer does).
    static void release(SDL_Renderer* renderer);
    // Everything kept for every renderer goes.
    static void releaseAll();
    // Every picture of the font goes (before the font is closed).
    static void forgetFont(TTF_Font* font);
};
