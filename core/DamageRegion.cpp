#include "core/DamageRegion.h"

#include <cstdint>

namespace {

int64_t area(const SDL_Rect& r) { return int64_t(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Overlapping or sharing an edge: one rectangle costs nothing more.
bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void DamageRegion::setBounds(int w, int h) {
    width = w;
    height = h;
}

void DamageRegion::add(const SDL_Rect& rc) {
    if (all || rc.w < 1 || rc.h < 1) return;
    const SDL_Rect bounds{0, 0, width, height};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&rc, &bounds, &cut)) return;
    // A repeat of a rectangle already there (a widget invalidated twice in
    // one frame) adds nothing.
    for (const SDL_Rect& r : rects)
        if (r.x <= cut.x && r.y <= cut.y && r.x + r.w >= cut.x + cut.w && r.y + r.h >= cut.y + cut.h) return;
    rects.push_back(cut);
    // Thousands of small changes in one frame: their bounding box is as
    // good and keeps every step short.
    if (rects.size() > static_cast<size_t>(MaxKept)) {
        SDL_Rect box = rects.front();
        for (const SDL_Rect& r : rects) box = unite(box, r);
        rects.assign(1, box);
    }
}

void DamageRegion::addAll() {
    all = true;
    rects.clear();
}

std::vector<SDL_Rect> DamageRegion::merged() const {
    const SDL_Rect window{0, 0, width, height};
    if (all) return width > 0 && height > 0 ? std::vector<SDL_Rect>{window} : std::vector<SDL_Rect>{};
    std::vector<SDL_Rect> out = rects;
    // Join touching rectangles until none touch.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < out.size() && !joined; ++i)
            for (size_t j = i + 1; j < out.size() && !joined; ++j)
                if (touching(out[i], out[j])) {
                    out[i] = unite(out[i], out[j]);
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
    }
    // Too many: join the pair that grows the least. A joined pair may now
    // overlap a third rectangle; drawing an area twice is only work, never
    // a wrong pixel.
    while (out.size() > static_cast<size_t>(MaxRects)) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const int64_t growth = area(unite(out[i], out[j])) - area(out[i]) - area(out[j]);
                if (growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        out[bi] = unite(out[bi], out[bj]);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    int64_t covered = 0;
    for (const SDL_Rect& r : out) covered += area(r);
    if (covered * 4 > area(window) * 3) return {window};
    return out;
}

void DamageRegion::clear() {
    rects.clear();
    all = false;
}
