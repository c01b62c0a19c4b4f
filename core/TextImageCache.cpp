/*
 * Keeps a per-renderer LRU cache of rendered text textures: a list with the most recently
 * asked-for entry in front, plus an index from key to list iterator. get moves a hit to the front
 * and stamps it with the frame. A miss calls renderText, pushes the result in front and trims the
 * back down to Capacity. advance gives up entries not asked for in the current or previous frame,
 * then raises the frame. Evicted textures go to TextureGraveyard::retire, while release and
 * releaseAll destroy them directly.
 */
#include "core/TextImageCache.h"

#include "core/FontIdentity.h"
#include "core/TextKey.h"
#include "core/TextureGraveyard.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string_view>
#include <unordered_map>

namespace {

struct Entry {
    TextKey key;
    TextImage image;
    uint64_t lastFrame = 0;
};

// Most recently asked for at the front.
struct RendererCache {
    std::list<Entry> entries;
    std::unordered_map<TextKey, std::list<Entry>::iterator, TextKey::Hash, TextKey::Equal> index;
    std::unordered_map<TTF_Font*, FontIdentity> fonts;
    uint64_t frame = 0;
};

// Created on first use and never destroyed, so it outlives every window.
std::unordered_map<SDL_Renderer*, RendererCache>& caches() {
    static auto* map = new std::unordered_map<SDL_Renderer*, RendererCache>();
    return *map;
}

// Removes the entry, handing its texture to the graveyard.
void giveUp(SDL_Renderer* renderer, RendererCache& cache, std::list<Entry>::iterator it) {
    TextureGraveyard::retire(renderer, it->image.texture);
    // The index entry must go first, because erasing the list node destroys the key it is looked
    // up by.
    cache.index.erase(it->key);
    cache.entries.erase(it);
}

void dropEntriesOf(SDL_Renderer* renderer, RendererCache& cache, TTF_Font* font) {
    for (auto it = cache.entries.begin(); it != cache.entries.end();) {
        // The next iterator is taken first, because giveUp invalidates it.
        auto next = std::next(it);
        if (it->key.font == font) giveUp(renderer, cache, it);
        it = next;
    }
}

}  // namespace

TextImage TextImageCache::get(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour) {
    if (!renderer || !font || text.empty()) return {};
    // operator[] creates an empty cache the first time a renderer asks.
    RendererCache& cache = caches()[renderer];
    if (!FontIdentity::stillKnown(cache.fonts, font)) dropEntriesOf(renderer, cache, font);

    const TextKeyView wanted{font, TextKeyView::pack(colour), text};
    if (auto found = cache.index.find(wanted); found != cache.index.end()) {
        // splice moves the node without invalidating the iterator stored in the index.
        cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
        found->second->lastFrame = cache.frame;
        return found->second->image;
    }

    TextImage image = renderText(renderer, font, text, colour);
    if (!image) return {};
    cache.entries.push_front(Entry{TextKey{font, wanted.colour, text}, image, cache.frame});
    // The index is keyed by a copy held in the list, not by the view of the caller's string.
    cache.index.emplace(cache.entries.front().key, cache.entries.begin());
    while (cache.entries.size() > Capacity) giveUp(renderer, cache, std::prev(cache.entries.end()));
    return image;
}

void TextImageCache::advance(SDL_Renderer* renderer) {
    auto found = caches().find(renderer);
    if (found == caches().end()) return;
    RendererCache& cache = found->second;
    // Entries at the back were asked for longest ago.
    while (!cache.entries.empty() && cache.entries.back().lastFrame + 1 < cache.frame)
        giveUp(renderer, cache, std::prev(cache.entries.end()));
    ++cache.frame;
}

void TextImageCache::forgetFont(TTF_Font* font) {
    for (auto& [renderer, cache] : caches()) {
        dropEntriesOf(renderer, cache, font);
        cache.fonts.erase(font);
    }
}

void TextImageCache::release(SDL_Renderer* renderer) {
    auto found = caches().find(renderer);
    if (found == caches().end()) return;
    // Destroys the textures directly instead of handing them to the graveyard.
    for (Entry& e : found->second.entries) SDL_DestroyTexture(e.image.texture);
    caches().erase(found);
}

void TextImageCache::releaseAll() {
    for (auto& [renderer, cache] : caches())
        for (Entry& e : cache.entries) SDL_DestroyTexture(e.image.texture);
    caches().clear();
}

size_t TextImageCache::size(SDL_Renderer* renderer) {
    auto found = caches().find(renderer);
    return found == caches().end() ? 0 : found->second.entries.size();
}
