#pragma once

#include <SDL2/SDL.h>

#include <vector>

// The parts of a window whose picture is out of date: rectangles added as
// widgets change, merged into a few before a frame is drawn. Everything
// outside them still shows what the last frame drew.
//
// Costs: `add` is O(n) and `merged` O(n^2) in the rectangles kept since the
// last `clear`, never more than MaxKept (beyond that they become their
// bounding box).
class DamageRegion {
public:
    // At most this many rectangles come out of `merged`.
    static constexpr int MaxRects = 4;
    static constexpr int MaxKept = 64;

    // The area of the window (damage is cut to it).
    void setBounds(int w, int h);
    // Marks a rectangle out of date; empty ones are ignored.
    void add(const SDL_Rect& rc);
    // Marks the whole window out of date.
    void addAll();
    bool empty() const { return !all && rects.empty(); }
    bool whole() const { return all; }
    // The damage as at most MaxRects rectangles covering it, within the
    // bounds. Rectangles that overlap or touch become one; beyond the limit
    // the two whose union adds the least area are joined, and when they
    // cover most of the window, the window is one rectangle.
    std::vector<SDL_Rect> merged() const;
    void clear();

private:
    std::vector<SDL_Rect> rects;
    bool all = false;
    int width = 0, height = 0;
};
