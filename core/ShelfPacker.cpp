/*
 * Implements ShelfPacker::place. It tries the shelves in order and takes the first one that fits,
 * and otherwise opens a new shelf under the last one.
 */
#include "core/ShelfPacker.h"

#include <algorithm>

bool ShelfPacker::place(int w, int h, SDL_Rect& out) {
    if (w < 0 || h < 0 || w + gap > width || h + gap > height) return false;
    for (size_t i = 0; i < shelves.size(); ++i) {
        Shelf& shelf = shelves[i];
        if (shelf.used + w + gap > width) continue;
        const bool newest = i + 1 == shelves.size();
        // Only the newest shelf may grow taller, because nothing lies below it. Older shelves take
        // heights from 7/8 of the shelf up to its full height: a 16-high shelf takes 14 to 16.
        const bool fits = newest ? shelf.y + std::max(shelf.h, h) + gap <= height
                                 : h <= shelf.h && h * 8 >= shelf.h * 7;
        if (!fits) continue;
        out = SDL_Rect{shelf.used, shelf.y, w, h};
        shelf.used += w + gap;
        shelf.h = std::max(shelf.h, h);
        return true;
    }
    const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().h + gap;
    // The new shelf also needs its gap below it.
    if (top + h + gap > height) return false;
    shelves.push_back(Shelf{top, h, w + gap});
    out = SDL_Rect{0, top, w, h};
    return true;
}
