/*
 * Reads a window's current rendering into memory, cuts out rectangles, and compares pictures with
 * stored PNG references, writing the actual and difference pictures beside a reference that fails.
 * Every surface here uses one 32-bit RGBA byte layout, so pixels are addressed as four bytes and
 * compared channel by channel. `matches` loads and converts the reference, counts differences
 * through `countDifferences`, and names the output files with `besidePath`. Updating missing
 * references is switched on by the environment variable GUI_DEMO_UPDATE_IMAGES.
 */
#include "automation/DemoPicture.h"

#include "core/AppWindow.h"
#include "core/GuiWindow.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Surfaces are created in or converted to this format throughout, which makes the byte order fixed
// whatever the platform's native layout.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ABGR8888;  // R, G, B, A in memory order

const Uint8* pixelAt(const SDL_Surface* s, int x, int y) {
    // Relies on the kFormat layout of 4 bytes per pixel; the row offset uses the pitch, which may
    // exceed 4 × width.
    return static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * 4;
}

// Red, green, blue and alpha each at most `tolerance` apart.
bool within(const Uint8* a, const Uint8* b, int tolerance) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
    return true;
}

// Some pixel of the picture at most one pixel from (x, y) matches `pixel`.
bool nearMatch(const SDL_Surface* picture, int x, int y, const Uint8* pixel, int tolerance) {
    // Neighbours are clamped to the picture, so a corner pixel checks 4 candidates and an inner
    // pixel checks 9.
    for (int ny = std::max(0, y - 1); ny <= std::min(picture->h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(picture->w - 1, x + 1); ++nx)
            if (within(pixelAt(picture, nx, ny), pixel, tolerance)) return true;
    return false;
}

bool updateWanted() {
    const char* v = std::getenv("GUI_DEMO_UPDATE_IMAGES");
    return v && std::strcmp(v, "1") == 0;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string sizeText(const SDL_Surface* s) { return std::to_string(s->w) + "x" + std::to_string(s->h); }

}  // namespace

DemoPicture::Surface DemoPicture::ofWindow(AppWindow* aw, std::string& message) {
    // The root is drawn first so the read-back shows the current state, not the previous frame.
    aw->root->draw(aw->renderer);
    Surface shot(SDL_CreateRGBSurfaceWithFormat(0, aw->w, aw->h, 32, kFormat));
    if (shot && SDL_RenderReadPixels(aw->renderer, nullptr, kFormat, shot->pixels, shot->pitch) == 0) return shot;
    message = std::string("Fensterbild nicht lesbar (") + SDL_GetError() + ")";
    return nullptr;
}

DemoPicture::Surface DemoPicture::cut(const SDL_Surface* picture, const SDL_Rect& area) {
    const SDL_Rect whole{0, 0, picture->w, picture->h};
    SDL_Rect part{};
    // The rectangle is clipped to the picture: {-5, -5, 10, 10} on a 100 by 100 picture gives {0,
    // 0, 5, 5}, and a rectangle wholly outside gives null.
    if (!SDL_IntersectRect(&whole, &area, &part)) return nullptr;
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, kFormat));
    if (!out) return nullptr;
    // Rows are copied one at a time because the source and destination pitches can differ.
    for (int row = 0; row < part.h; ++row)
        std::memcpy(static_cast<Uint8*>(out->pixels) + size_t(row) * size_t(out->pitch),
                    pixelAt(picture, part.x, part.y + row), size_t(part.w) * 4);
    return out;
}

bool DemoPicture::save(SDL_Surface* picture, const std::string& path, std::string& message) {
    if (IMG_SavePNG(picture, path.c_str()) == 0) return true;
    message = "Bild nicht schreibbar: " + path + " (" + SDL_GetError() + ")";
    return false;
}

long DemoPicture::countDifferences(const SDL_Surface* expected, const SDL_Surface* actual, int tolerance,
                                   Surface* diff) {
    // The diff picture has the larger width and the larger height, so pixels present in only one
    // picture show as red.
    const int w = std::max(expected->w, actual->w), h = std::max(expected->h, actual->h);
    if (diff) diff->reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
    SDL_Surface* d = diff ? diff->get() : nullptr;
    long differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inBoth = x < expected->w && y < expected->h && x < actual->w && y < actual->h;
            bool differs = !inBoth;
            Uint8 grey = 0;
            if (inBoth) {
                const Uint8* e = pixelAt(expected, x, y);
                const Uint8* a = pixelAt(actual, x, y);
                // Renderers put the ends of lines and the edges of scaled
                // pictures a pixel apart: a match one pixel away counts, both
                // ways, so that a thin line that went missing still differs.
                differs = !within(e, a, tolerance) &&
                          (!nearMatch(expected, x, y, a, tolerance) || !nearMatch(actual, x, y, e, tolerance));
                // A light grey copy of the expected picture shows where the red lies.
                grey = static_cast<Uint8>(191 + (int(e[0]) * 77 + int(e[1]) * 150 + int(e[2]) * 29) / 1024);
            }
            if (differs) ++differing;
            if (d) {
                auto* p = static_cast<Uint8*>(d->pixels) + size_t(y) * size_t(d->pitch) + size_t(x) * 4;
                p[0] = differs ? 255 : grey;
                p[1] = differs ? 0 : grey;
                p[2] = differs ? 0 : grey;
                // The diff picture is fully opaque, including where the expected pixel was
                // transparent.
                p[3] = 255;
            }
        }
    }
    return differing;
}

bool DemoPicture::matches(SDL_Surface* picture, const std::string& path, int tolerance, std::string& message) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        // A missing reference is an error unless updating is switched on; in that case the current
        // picture becomes the reference and the check passes.
        if (!updateWanted()) {
            message = "Referenzbild " + quoted(path) + " fehlt (GUI_DEMO_UPDATE_IMAGES=1 schreibt es)";
            return false;
        }
        if (!save(picture, path, message)) return false;
        SDL_Log("Demo: Referenzbild %s geschrieben", path.c_str());
        return true;
    }
    Surface loaded(IMG_LoadPNG_RW(file));
    SDL_RWclose(file);
    // Converting to kFormat means a PNG in any channel layout compares byte for byte with the
    // window picture.
    Surface expected(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), kFormat, 0) : nullptr);
    if (!expected) {
        message = "Referenzbild " + quoted(path) + " nicht lesbar (" + SDL_GetError() + ")";
        return false;
    }
    Surface diff;
    const long differing = countDifferences(expected.get(), picture, tolerance, &diff);
    const bool sameSize = expected->w == picture->w && expected->h == picture->h;
    // A size mismatch always fails, however few pixels differ.
    if (sameSize && differing <= kAllowedPixels) return true;

    message = "Bild weicht von " + quoted(path) + " in " + std::to_string(differing) + " Pixeln ab";
    if (!sameSize)
        message += " (" + sizeText(picture) + " statt " + sizeText(expected.get()) + " Pixel)";
    else
        message += " (Toleranz " + std::to_string(tolerance) + ")";
    std::string unwritten;
    // Because of short-circuiting, the diff is written only after the actual picture is saved; the
    // first failure's text is appended to the message.
    if (!save(picture, besidePath(path, ".actual.png"), unwritten) ||
        (diff && !save(diff.get(), besidePath(path, ".diff.png"), unwritten)))
        message += "; " + unwritten;
    return false;
}

std::string DemoPicture::besidePath(const std::string& path, const char* suffix) {
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The last dot counts only inside the file name: "a.b/c" has its dot before the name, so the
    // result is "a.b/c.actual.png".
    const size_t dot = path.find_last_of('.');
    // A dot that starts the name (".hidden") begins no extension.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? path.substr(0, dot) : path) + suffix;
}
