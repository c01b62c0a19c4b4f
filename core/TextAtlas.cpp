/*
 * Keeps a map from each renderer to its atlas. An atlas holds up to MaxPages static ARGB8888
 * textures, each packed by a ShelfPacker, and a hash map from TextKey to a page and rectangle. get
 * looks the line up; otherwise it renders the line with SDL_ttf, has place() find room, uploads it
 * with SDL_UpdateTexture and records the slot. Software renderers and lines that cannot be placed
 * come from TextImageCache. Each use stamps a page's lastFrame with the atlas frame, advance
 * raises the frame, and place empties the page with the lowest stamp.
 */
#include "core/TextAtlas.h"

#include "core/FontIdentity.h"
#include "core/ShelfPacker.h"
#include "core/TextImageCache.h"
#include "core/TextKey.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// The packer keeps no gap between lines. lastFrame decides which page place() empties.
struct Page {
    SDL_Texture* texture = nullptr;
    ShelfPacker shelves{TextAtlas::PageWidth, TextAtlas::PageHeight, 0};
    uint64_t lastFrame = 0;
};

struct Slot {
    int page = 0;
    SDL_Rect rect{0, 0, 0, 0};
};

struct RendererAtlas {
    bool software = false;
    std::vector<Page> pages;
    std::unordered_map<TextKey, Slot, TextKey::Hash, TextKey::Equal> lines;
    // This map is passed to FontIdentity::stillKnown before each lookup, and lines of a font it no
    // longer reports as known are dropped.
    std::unordered_map<TTF_Font*, FontIdentity> fonts;
    uint64_t frame = 0;
};

// Created on first use and never destroyed, so it outlives every window.
std::unordered_map<SDL_Renderer*, RendererAtlas>& atlases() {
    static auto* map = new std::unordered_map<SDL_Renderer*, RendererAtlas>();
    return *map;
}

RendererAtlas& atlasOf(SDL_Renderer* renderer) {
    auto found = atlases().find(renderer);
    if (found != atlases().end()) return found->second;
    RendererAtlas& atlas = atlases()[renderer];
    SDL_RendererInfo info{};
    // A failed SDL_GetRendererInfo also counts as software, which sends every line to the text
    // cache.
    atlas.software = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return atlas;
}

template <typename Pred>
void dropLines(RendererAtlas& atlas, Pred pred) {
    // erase returns the iterator after the removed element, so the loop never steps from an erased
    // one.
    for (auto it = atlas.lines.begin(); it != atlas.lines.end();) it = pred(it->first, it->second) ? atlas.lines.erase(it) : std::next(it);
}

void emptyPage(RendererAtlas& atlas, int index) {
    dropLines(atlas, [index](const TextKey&, const Slot& s) { return s.page == index; });
    // The texture is kept. Its old pixels stay in place but no slot refers to them any more.
    atlas.pages[size_t(index)].shelves.clear();
}

// Finds room for a w x h line: on a page with room, on a new page, or on
// the page used longest ago, emptied. -1 when no page can be made.
int place(SDL_Renderer* renderer, RendererAtlas& atlas, int w, int h, SDL_Rect& out) {
    // First fit, trying the pages in index order.
    for (size_t i = 0; i < atlas.pages.size(); ++i)
        if (atlas.pages[i].shelves.place(w, h, out)) return int(i);
    if (atlas.pages.size() < size_t(TextAtlas::MaxPages)) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 TextAtlas::PageWidth, TextAtlas::PageHeight);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            Page page;
            page.texture = texture;
            page.lastFrame = atlas.frame;
            atlas.pages.push_back(page);
            // This gives -1 only if even an empty page refuses the line.
            return atlas.pages.back().shelves.place(w, h, out) ? int(atlas.pages.size() - 1) : -1;
        }
    }
    // Reached when there are no pages and SDL_CreateTexture failed.
    if (atlas.pages.empty()) return -1;
    int oldest = 0;
    // The strict comparison lets the lowest index win a tie.
    for (size_t i = 1; i < atlas.pages.size(); ++i)
        if (atlas.pages[i].lastFrame < atlas.pages[size_t(oldest)].lastFrame) oldest = int(i);
    // Copies from this page still queued are drawn before it is written to:
    // the renderer flushes its queue when a texture it uses changes.
    emptyPage(atlas, oldest);
    return atlas.pages[size_t(oldest)].shelves.place(w, h, out) ? oldest : -1;
}

AtlasText fromTextCache(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour) {
    // The fallback draws the whole texture from the text cache, starting at its origin.
    const TextImage image = TextImageCache::get(renderer, font, text, colour);
    if (!image) return {};
    return AtlasText{image.texture, SDL_Rect{0, 0, image.w, image.h}};
}

}  // namespace

void AtlasText::draw(SDL_Renderer* r, int x, int y) const {
    if (!texture) return;
    const SDL_Rect dst{x, y, source.w, source.h};
    SDL_RenderCopy(r, texture, &source, &dst);
}

AtlasText TextAtlas::get(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour) {
    if (!renderer || !font || text.empty()) return {};
    RendererAtlas& atlas = atlasOf(renderer);
    if (atlas.software) return fromTextCache(renderer, font, text, colour);
    // Lines keyed by a font pointer that is no longer known are dropped before the lookup.
    if (!FontIdentity::stillKnown(atlas.fonts, font))
        dropLines(atlas, [font](const TextKey& k, const Slot&) { return k.font == font; });

    // The lookup goes by a view, so a hit copies no text.
    const TextKeyView wanted{font, TextKeyView::pack(colour), text};
    if (auto found = atlas.lines.find(wanted); found != atlas.lines.end()) {
        Page& page = atlas.pages[size_t(found->second.page)];
        // A hit counts as use, which keeps its page from being emptied soon.
        page.lastFrame = atlas.frame;
        return AtlasText{page.texture, found->second.rect};
    }

    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!surface) return {};
    AtlasText line;
    SDL_Rect rect;
    // A line can be at most the page's width and a quarter of its height (1024 by 128). It must
    // also be ARGB8888, because SDL_UpdateTexture copies the raw pixels into a page of that
    // format.
    const int index = surface->w <= PageWidth && surface->h <= PageHeight / 4 &&
                              surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? place(renderer, atlas, surface->w, surface->h, rect)
                          : -1;
    // If the upload fails, the packer keeps the rectangle but no slot records it, and the line
    // comes from the text cache.
    if (index >= 0 && SDL_UpdateTexture(atlas.pages[size_t(index)].texture, &rect, surface->pixels, surface->pitch) == 0) {
        Page& page = atlas.pages[size_t(index)];
        page.lastFrame = atlas.frame;
        atlas.lines.emplace(TextKey{font, wanted.colour, text}, Slot{index, rect});
        line = AtlasText{page.texture, rect};
    }
    // The surface is freed whether or not it was uploaded.
    SDL_FreeSurface(surface);
    // Too big for a page, or no page to be had: the text cache's picture.
    return line ? line : fromTextCache(renderer, font, text, colour);
}

void TextAtlas::advance(SDL_Renderer* renderer) {
    auto found = atlases().find(renderer);
    // No atlas is created for a renderer that has never called get.
    if (found != atlases().end()) ++found->second.frame;
}

void TextAtlas::forgetFont(TTF_Font* font) {
    for (auto& [renderer, atlas] : atlases()) {
        dropLines(atlas, [font](const TextKey& k, const Slot&) { return k.font == font; });
        atlas.fonts.erase(font);
    }
}

void TextAtlas::release(SDL_Renderer* renderer) {
    auto found = atlases().find(renderer);
    if (found == atlases().end()) return;
    // Destroys the textures directly and then drops every slot along with the atlas.
    for (Page& page : found->second.pages) SDL_DestroyTexture(page.texture);
    atlases().erase(found);
}

void TextAtlas::releaseAll() {
    for (auto& [renderer, atlas] : atlases())
        for (Page& page : atlas.pages) SDL_DestroyTexture(page.texture);
    atlases().clear();
}

size_t TextAtlas::pageCount(SDL_Renderer* renderer) {
    auto found = atlases().find(renderer);
    return found == atlases().end() ? 0 : found->second.pages.size();
}

size_t TextAtlas::lineCount(SDL_Renderer* renderer) {
    auto found = atlases().find(renderer);
    return found == atlases().end() ? 0 : found->second.lines.size();
}
