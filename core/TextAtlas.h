#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <string>

// A line of text in the atlas: the part `source` of `texture`.
struct AtlasText {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{0, 0, 0, 0};
    explicit operator bool() const { return texture != nullptr; }
    // Copies the line with its top-left corner at (x, y).
    void draw(SDL_Renderer* r, int x, int y) const;
};

// Lines of text packed into a few shared textures ("pages") per renderer,
// for widgets that draw many short lines a frame (list and tree rows).
// Consecutive copies from one texture need no texture switch, which on a
// software GL driver costs more than copying the line itself; the pixels
// are those of the text cache's pictures (core/TextImageCache.h).
//
// A page is filled shelf by shelf (core/ShelfPacker.h). When every page is full, the page used longest ago is emptied and filled
// again. Lines too big for a page, and every line on a renderer that draws
// in software (where switching textures costs nothing), come from the text
// cache instead.
//
// Costs: `get` of a kept line is one hash lookup, O(text length); a new
// line is rendered once and uploaded into its page, O(its pixels); emptying
// a page is O(lines kept).
class TextAtlas {
public:
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 512;
    static constexpr int MaxPages = 4;

    // The text drawn in the colour, as in the text cache. Valid until the
    // next `get` for the renderer (which may empty its page) and at most to
    // the end of the frame: draw it at once. Empty for a null renderer or
    // font, an empty text or a failure.
    static AtlasText get(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour);
    // End of a frame of this renderer.
    static void advance(SDL_Renderer* renderer);
    // Gives up every line of the font (before the font is closed).
    static void forgetFont(TTF_Font* font);
    // Destroys the renderer's pages (before the renderer goes).
    static void release(SDL_Renderer* renderer);
    // Destroys every page of every renderer.
    static void releaseAll();
    // Pages the renderer holds now, and lines kept in them.
    static size_t pageCount(SDL_Renderer* renderer);
    static size_t lineCount(SDL_Renderer* renderer);
};
