#pragma once

#include "core/Palette.h"
#include "html/HtmlLayout.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

class HtmlFonts;

// The rendered page of a laid-out document, kept as horizontal strips.
//
// A strip is rendered the first time a part of it is shown and kept while it
// stays near the view; strips far from it are given up. No texture is ever
// taller than a strip or wider than the renderer allows, so a document of
// any length can be shown, and a frame only copies the strips in view.
//
// The strips are a pool of textures of one size, made once and rendered
// into again: a new page or a scrolled view reuses them, so showing page
// after page makes no textures (whose memory a GPU driver may not give
// back). Pictures are drawn into the strips, so they need no textures of
// their own. The pool holds the strips in view plus SpareStrips; finding a
// strip costs O(pool size).
class HtmlPageCache {
public:
    static constexpr int StripHeight = 256;
    static constexpr int SpareStrips = 4;  // kept beyond those in view
    static constexpr SDL_Color BorderColour = Palette::HtmlPageBorder;

    // A picture at its shown size (owned by the caller, valid during the
    // draw), or null when it cannot be shown.
    using PictureSource = std::function<SDL_Surface*(const HtmlLayout::Image& image)>;

    HtmlPageCache() = default;
    ~HtmlPageCache();
    HtmlPageCache(const HtmlPageCache&) = delete;
    HtmlPageCache& operator=(const HtmlPageCache&) = delete;

    // Copies the document rows [top, top + height) of a page `width` wide to
    // (dx, dy), rendering the strips that are missing.
    void draw(SDL_Renderer* r, const HtmlLayout& layout, HtmlFonts& fonts, SDL_Color background, int width,
              int top, int height, int dx, int dy, const PictureSource& pictures);
    // Forgets what the strips show (after a new layout); the textures stay
    // for the next page.
    void clear();
    // Gives the textures up as well (another renderer, the end).
    void release();
    // Strips that show a part of the page now.
    size_t stripCount() const;
    // Textures held, showing a part of the page or not.
    size_t textureCount() const { return strips.size(); }

private:
    struct Strip {
        int index;  // -1 while it shows nothing
        SDL_Texture* texture;
        uint64_t lastUse;
    };
    Strip* stripFor(SDL_Renderer* r, int firstInView, int lastInView, size_t keep);
    void render(const HtmlLayout& layout, HtmlFonts& fonts, SDL_Color background, int stripTop,
                const PictureSource& pictures);
    void trim(size_t keep);

    std::vector<Strip> strips;
    SDL_Surface* canvas = nullptr;  // the strip being rendered, reused
    SDL_Renderer* owner = nullptr;
    int stripWidth = 0;
    int stripHeight = 0;
    uint64_t clock = 0;
};
