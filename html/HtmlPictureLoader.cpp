/*
 * Loads pictures for HTML pages and converts them to the size they are shown at. load reads either
 * a base64 data URI decoded into memory or a regular file through SDL_image. scaled resamples a
 * surface of any pixel format into a new ARGB8888 surface by nearest-pixel sampling, reading
 * source pixels with rawPixel. loadShown chains the two and frees the full-size picture. The
 * caller owns each returned surface, and every failure returns null.
 */
#include "html/HtmlPictureLoader.h"

#include "support/Base64.h"

#include <SDL2/SDL_image.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

SDL_Surface* HtmlPictureLoader::load(const std::string& src) {
    if (src.rfind("data:", 0) == 0) {
        // The payload starts just past "base64,", whose seven characters are skipped; any media
        // type before it is not checked.
        const size_t marker = src.find("base64,");
        if (marker == std::string::npos) return nullptr;
        const char* text = src.c_str() + marker + 7;
        // The first call, with no buffer, gives the decoded size. Zero is refused, and so is
        // anything above INT_MAX, which SDL_RWFromConstMem could not take as an int.
        const size_t size = base64_decode_text(text, nullptr);
        if (size == 0 || size > size_t(INT_MAX)) return nullptr;
        std::vector<unsigned char> bytes(size);
        // A second pass that writes a different count is treated as a failure.
        if (base64_decode_text(text, bytes.data()) != size) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(size));
        if (!rw) return nullptr;
        // The 1 makes IMG_Load_RW close rw. bytes outlives that call, which is all the memory
        // stream needs.
        return IMG_Load_RW(rw, 1);
    }
    // Only regular files: reading a FIFO or a device could block for ever.
    std::error_code ec;
    if (src.empty() || !std::filesystem::is_regular_file(src, ec)) return nullptr;
    return IMG_Load(src.c_str());
}

namespace {

// The raw value of the pixel at (x, y) in any format of 1 to 32 bits.
Uint32 rawPixel(const SDL_Surface* s, int x, int y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
    const int bits = s->format->BitsPerPixel;
    if (bits < 8) {
        // For formats below eight bits, several pixels share a byte. Example: at 4 bits, perByte
        // is 2; x = 5 is slot 1 of byte 2, and in the high-first order its shift is (2 - 1 - 1) *
        // 4 = 0, the low nibble.
        const int perByte = 8 / bits;
        const int slot = x % perByte;
        const bool lowFirst = SDL_PIXELORDER(s->format->format) == SDL_BITMAPORDER_4321;
        const int shift = (lowFirst ? slot : perByte - 1 - slot) * bits;
        return (row[x / perByte] >> shift) & ((1u << bits) - 1);
    }
    const Uint8* p = row + size_t(x) * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: {
        Uint16 v;
        // memcpy reads the pixel without assuming the address is aligned for a Uint16.
        SDL_memcpy(&v, p, 2);
        return v;
    }
    case 3:
        // Three-byte pixels are put together in the machine's byte order, as SDL stores them.
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16
                                               : Uint32(p[2]) | Uint32(p[1]) << 8 | Uint32(p[0]) << 16;
    default: {
        Uint32 v;
        SDL_memcpy(&v, p, 4);
        return v;
    }
    }
}

}  // namespace

SDL_Surface* HtmlPictureLoader::scaled(SDL_Surface* picture, int w, int h) {
    if (!picture || picture->w < 1 || picture->h < 1 || w < 1 || h < 1) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_LockSurface(picture) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(picture, &key) == 0;
    // Palette entries carry their own alpha, so paletted pictures are read with alpha too.
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(picture->format->format) || picture->format->palette;
    std::vector<int> column(size_t(w), 0);
    // Each output column samples the source pixel under its centre: a 4-wide source at width 2
    // gives columns 1 * 4 / 4 = 1 and 3 * 4 / 4 = 3.
    for (int x = 0; x < w; ++x) column[size_t(x)] = int((int64_t(2 * x + 1) * picture->w) / (int64_t(2) * w));
    for (int y = 0; y < h; ++y) {
        const int sy = int((int64_t(2 * y + 1) * picture->h) / (int64_t(2) * h));
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + size_t(y) * size_t(out->pitch));
        for (int x = 0; x < w; ++x) {
            const Uint32 raw = rawPixel(picture, column[size_t(x)], sy);
            Uint8 r, g, b, a = 255;
            if (alpha)
                SDL_GetRGBA(raw, picture->format, &r, &g, &b, &a);
            else
                SDL_GetRGB(raw, picture->format, &r, &g, &b);
            // A pixel matching the colour key becomes fully transparent.
            if (keyed && raw == key) a = 0;
            // The channels are packed by hand in the A, R, G, B order that out was created with.
            row[x] = Uint32(a) << 24 | Uint32(r) << 16 | Uint32(g) << 8 | b;
        }
    }
    SDL_UnlockSurface(picture);
    return out;
}

SDL_Surface* HtmlPictureLoader::loadShown(const std::string& src, int w, int h) {
    SDL_Surface* picture = load(src);
    SDL_Surface* shown = scaled(picture, w, h);
    // Only the scaled copy is returned; the full-size picture is freed here, and a null one is
    // left alone.
    SDL_FreeSurface(picture);
    return shown;
}
