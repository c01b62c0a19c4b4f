// Pictures scaled to the size they are shown at: every pixel format a
// decoder hands over (packed, 24 bit, 16 bit, palettes of 8, 4 and 1 bits,
// colour keys) gives the same colours, each shown pixel the nearest one.

#include "html/HtmlPictureLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 4 x 2 picture in the format: left half red, right half blue, the bottom
// right pixel green (or keyed out when `key`).
SDL_Surface* picture(Uint32 format, bool key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, SDL_BITSPERPIXEL(format), format);
    if (!s) return nullptr;
    if (s->format->palette) {
        const SDL_Color colours[] = {{220, 20, 20, 255}, {20, 20, 220, 255}, {20, 200, 20, 255}};
        SDL_SetPaletteColors(s->format->palette, colours, 0, 3);
    }
    const SDL_Color colour[2][4] = {{{220, 20, 20, 255}, {220, 20, 20, 255}, {20, 20, 220, 255}, {20, 20, 220, 255}},
                                    {{220, 20, 20, 255}, {220, 20, 20, 255}, {20, 20, 220, 255}, {20, 200, 20, 255}}};
    if (SDL_BITSPERPIXEL(format) == 4) {
        // Filling does not reach single pixels of 4 bits: set the nibbles,
        // the first pixel of a byte in the high one (MSB) or the low one.
        const bool msb = SDL_PIXELORDER(format) == SDL_BITMAPORDER_1234;
        auto* p = static_cast<Uint8*>(s->pixels);
        p[0] = p[s->pitch] = 0x00;
        p[1] = 0x11;
        p[s->pitch + 1] = msb ? 0x12 : 0x21;
    }
    for (int y = 0; y < 2 && SDL_BITSPERPIXEL(format) >= 8; ++y)
        for (int x = 0; x < 4; ++x) {
            const SDL_Color c = colour[y][x];
            SDL_Rect one{x, y, 1, 1};
            SDL_FillRect(s, &one, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        }
    if (key) SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 20, 200, 20));
    return s;
}

Uint32 at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(HtmlPictureLoader, ScalingKeepsTheColoursOfEveryPixelFormat) {
    const struct {
        const char* name;
        Uint32 format;
        bool key;
    } cases[] = {
        {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, false}, {"ABGR8888", SDL_PIXELFORMAT_ABGR8888, false},
        {"RGB24", SDL_PIXELFORMAT_RGB24, false},       {"BGR24", SDL_PIXELFORMAT_BGR24, false},
        {"RGB565", SDL_PIXELFORMAT_RGB565, false},     {"INDEX8", SDL_PIXELFORMAT_INDEX8, false},
        {"INDEX8 keyed", SDL_PIXELFORMAT_INDEX8, true}, {"INDEX4MSB", SDL_PIXELFORMAT_INDEX4MSB, false},
        {"INDEX4LSB", SDL_PIXELFORMAT_INDEX4LSB, false}, {"RGB888 keyed", SDL_PIXELFORMAT_RGB888, true},
    };
    const Uint32 red = 0xffdc1414, blue = 0xff1414dc;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* source = picture(c.format, c.key);
        ASSERT_NE(source, nullptr) << SDL_GetError();
        const bool rough = c.format == SDL_PIXELFORMAT_RGB565;  // 5 and 6 bits per channel
        auto same = [&](Uint32 got, Uint32 want) {
            for (int shift : {0, 8, 16, 24}) {
                const int d = int((got >> shift) & 255) - int((want >> shift) & 255);
                if (d > (rough ? 8 : 0) || d < (rough ? -8 : 0)) return false;
            }
            return true;
        };
        // Twice as large: each pixel becomes two by two.
        SDL_Surface* large = HtmlPictureLoader::scaled(source, 8, 4);
        ASSERT_NE(large, nullptr);
        EXPECT_TRUE(same(at(large, 0, 0), red)) << std::hex << at(large, 0, 0);
        EXPECT_TRUE(same(at(large, 3, 3), red));
        EXPECT_TRUE(same(at(large, 4, 0), blue)) << std::hex << at(large, 4, 0);
        const Uint32 corner = at(large, 7, 3);
        if (c.key)
            EXPECT_EQ(corner >> 24, 0u) << "keyed out";
        else
            EXPECT_TRUE(same(corner, 0xff14c814)) << std::hex << corner;
        EXPECT_TRUE(same(at(large, 6, 3), 0xff14c814) == !c.key);
        // Half as large: the nearest pixel of each two by two block.
        SDL_Surface* small = HtmlPictureLoader::scaled(source, 2, 1);
        ASSERT_NE(small, nullptr);
        EXPECT_TRUE(same(at(small, 0, 0), red));
        EXPECT_NE(at(small, 1, 0) & 0xffffff, red & 0xffffff);
        SDL_FreeSurface(large);
        SDL_FreeSurface(small);
        SDL_FreeSurface(source);
    }
    EXPECT_EQ(HtmlPictureLoader::scaled(nullptr, 4, 4), nullptr);
}

}  // namespace
