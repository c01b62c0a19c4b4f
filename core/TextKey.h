#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What makes two pictures of a line of text the same: the font, the colour
// and the text. Caches look up by a view of the text (TextKeyView), so
// asking for a kept picture copies nothing; hashing costs O(text length).
struct TextKeyView {
    TTF_Font* font;
    uint32_t colour;
    std::string_view text;

    static uint32_t pack(SDL_Color c) {
        return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | uint32_t(c.a);
    }
    bool operator==(const TextKeyView& o) const { return font == o.font && colour == o.colour && text == o.text; }
};

struct TextKey {
    TTF_Font* font = nullptr;
    uint32_t colour = 0;
    std::string text;

    TextKeyView view() const { return {font, colour, text}; }

    // Hash and equality over keys and views alike, for unordered maps.
    struct Hash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const {
            size_t h = std::hash<std::string_view>()(k.text);
            auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
            mix(std::hash<const void*>()(k.font));
            mix(size_t(k.colour));
            return h;
        }
        size_t operator()(const TextKey& k) const { return (*this)(k.view()); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const TextKey& a, const TextKey& b) const { return a.view() == b.view(); }
        bool operator()(const TextKeyView& a, const TextKey& b) const { return a == b.view(); }
        bool operator()(const TextKey& a, const TextKeyView& b) const { return a.view() == b; }
    };
};
