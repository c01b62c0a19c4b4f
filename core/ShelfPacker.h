#pragma once

#include <SDL2/SDL.h>

#include <vector>

// Places for rectangles on one texture page, filled shelf by shelf from the
// top, with `gap` pixels kept free right of and below each rectangle. The
// newest shelf takes any rectangle it can grow to hold; older shelves take
// only rectangles of their height or a little lower, so lines of one font
// share shelves and a lower rectangle wastes at most an eighth of a shelf.
//
// Costs: `place` is O(shelves), `clear` O(1) but for freeing nothing.
class ShelfPacker {
public:
    ShelfPacker(int width, int height, int gap) : width(width), height(height), gap(gap) {}

    // A place for a w x h rectangle; false when the page has no room left.
    bool place(int w, int h, SDL_Rect& out);
    // The whole page is free again.
    void clear() { shelves.clear(); }

private:
    struct Shelf {
        int y = 0, h = 0;
        int used = 0;  // width filled from the left, gaps included
    };
    std::vector<Shelf> shelves;
    int width, height, gap;
};
