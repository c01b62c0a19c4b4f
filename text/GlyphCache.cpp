/*
 * Keeps rendered glyph bitmaps and kerning values for each FreeType face at its current pixel
 * size, and, for each SDL renderer, atlas pages that hold those bitmaps as textures. lookup and
 * kerning go through entryFor, which records the face's size metrics and resets the entry,
 * retiring its atlas textures, when they change. atlasEntry then packs an already looked-up glyph
 * onto the newest page of a renderer's atlas for that face. All state sits in one function-local
 * static. A face's finalizer slot is claimed so that discarding the face drops its entry, and a
 * renderer release hook, installed on first atlas use, destroys that renderer's pages.
 */
#include "text/GlyphCache.h"

#include "core/GuiEngine.h"
#include "core/ShelfPacker.h"
#include "core/TextureGraveyard.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace {

// Beyond these sizes a face's glyphs or a renderer's textures are dropped
// and gathered afresh, so text with very many distinct code points cannot
// grow the cache without bound.
constexpr size_t MaxGlyphsPerFace = 16384;
// When an atlas already has this many pages and needs another, all of its pages are retired and
// packing restarts on a fresh page.
constexpr size_t MaxPagesPerAtlas = 16;
// A glyph needs one pixel more than its size in each direction, so the largest bitmap a page takes
// is 511 x 511.
constexpr int PageSize = 512;
constexpr uint32_t DirectRange = 256;  // code points kept in a plain array

using Glyph = GlyphCache::Glyph;

struct FaceEntry {
    FT_Pos height = 0, ascender = 0;
    FT_UShort xppem = 0, yppem = 0;
    // Each entry allocates all 256 direct slots up front; directSet tells which of them hold a
    // loaded glyph.
    std::vector<Glyph> direct = std::vector<Glyph>(DirectRange);
    std::vector<bool> directSet = std::vector<bool>(DirectRange, false);
    std::unordered_map<uint32_t, Glyph> others;
    // Kerning between glyph indices below KernRange, filled as pairs occur;
    // KernUnknown marks a pair not asked yet.
    std::vector<int16_t> kern;
};

// The kerning table has 256 x 256 int16 slots, allocated only on the first cached kerning request
// for the face.
constexpr FT_UInt KernRange = 256;
// Cached values are clamped to plus or minus 32767, so no real kerning can equal this marker.
constexpr int16_t KernUnknown = INT16_MIN;

using AtlasEntry = GlyphCache::AtlasEntry;

// One renderer's glyphs of one face, packed in shelves on square pages.
struct Atlas {
    // Only the last page receives new glyphs; older pages stay alive for the entries that still
    // point at them.
    std::vector<SDL_Texture*> pages;
    ShelfPacker lastPage{PageSize, PageSize, 1};  // where the newest page has room
    // Keyed by code point; each entry holds the page and the glyph's normalized texture rectangle.
    std::unordered_map<uint32_t, AtlasEntry> entries;
};

struct State {
    bool enabled = true;
    // The face asked last, which is nearly always the face asked next.
    FT_Face lastFace = nullptr;
    // Points into faces; unordered_map nodes do not move on insertion, so this is reset only where
    // the face's entry is erased or the cache is cleared.
    FaceEntry* lastEntry = nullptr;
    bool hookInstalled = false;
    std::unordered_map<FT_Face, FaceEntry> faces;
    std::unordered_map<SDL_Renderer*, std::unordered_map<FT_Face, Atlas>> atlases;
    // An uncached lookup overwrites this, so its pointer holds only until the next uncached
    // lookup.
    Glyph scratch;  // the answer of an uncached lookup
};

State& state() {
    static State s;
    return s;
}

// Pages go to TextureGraveyard::retire rather than being destroyed here, and the atlas is reset to
// empty, packer included.
void retirePages(SDL_Renderer* r, Atlas& a) {
    for (SDL_Texture* t : a.pages) TextureGraveyard::retire(r, t);
    a = Atlas{};
}

void retireFaceTextures(FT_Face face) {
    for (auto& [r, perFace] : state().atlases) {
        auto it = perFace.find(face);
        if (it == perFace.end()) continue;
        retirePages(r, it->second);
        perFace.erase(it);
    }
}

void dropFace(FT_Face face) {
    State& s = state();
    // The shortcut is dropped first, so entryFor never reads an erased entry.
    if (s.lastFace == face) s.lastFace = nullptr, s.lastEntry = nullptr;
    s.faces.erase(face);
    retireFaceTextures(face);
}

// Installed as the face's generic finalizer, which FreeType calls with the face when it is
// discarded.
void onFaceDone(void* object) { dropFace(static_cast<FT_Face>(object)); }

void releaseRenderer(SDL_Renderer* r) {
    auto& all = state().atlases;
    auto it = all.find(r);
    if (it == all.end()) return;
    // The window is going away; nothing can be drawing with these any more.
    for (auto& [face, atlas] : it->second)
        for (SDL_Texture* t : atlas.pages) SDL_DestroyTexture(t);
    all.erase(it);
}

bool sameSize(const FaceEntry& e, FT_Face face) {
    const FT_Size_Metrics& m = face->size->metrics;
    return e.height == m.height && e.ascender == m.ascender && e.xppem == m.x_ppem && e.yppem == m.y_ppem;
}

// The cache entry for the face, or null when the face cannot be followed
// (its finalizer slot is taken by someone else).
FaceEntry* entryFor(FT_Face face) {
    State& s = state();
    if (!s.enabled || !face->size) return nullptr;
    // The fast path still checks the size, because the face's size can change between calls.
    if (face == s.lastFace && sameSize(*s.lastEntry, face)) return s.lastEntry;
    auto it = s.faces.find(face);
    if (it == s.faces.end()) {
        // A finalizer set by other code is never replaced; the face is then served uncached.
        if (face->generic.finalizer && face->generic.finalizer != &onFaceDone) return nullptr;
        face->generic.finalizer = &onFaceDone;
        it = s.faces.emplace(face, FaceEntry{}).first;
    } else if (sameSize(it->second, face)) {
        s.lastFace = face;
        s.lastEntry = &it->second;
        return &it->second;
    } else {
        // At a new size the old bitmaps and atlas textures no longer match, so both are discarded
        // and the entry is rebuilt.
        retireFaceTextures(face);
        it->second = FaceEntry{};
    }
    const FT_Size_Metrics& m = face->size->metrics;
    it->second.height = m.height;
    it->second.ascender = m.ascender;
    it->second.xppem = m.x_ppem;
    it->second.yppem = m.y_ppem;
    s.lastFace = face;
    s.lastEntry = &it->second;
    return &it->second;
}

void load(FT_Face face, uint32_t codepoint, Glyph& g) {
    // FT_LOAD_RENDER leaves the bitmap in the face's shared glyph slot, which the next load
    // overwrites, so the coverage is copied out below. A failed load still caches a glyph with
    // zero metrics, so it is not retried.
    g.index = FT_Get_Char_Index(face, codepoint);
    g.loaded = FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) == 0;
    g.advance = g.width = g.left = g.top = g.bitmapW = g.bitmapH = 0;
    g.drawable = false;
    g.coverage.clear();
    if (!g.loaded) return;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // The advance is in 26.6 fixed point; shifting by 6 gives whole pixels, so 640 becomes 10.
    g.advance = int(slot->advance.x >> 6);
    g.width = std::max(g.advance, int(bm.width));
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.bitmapW = int(bm.width);
    g.bitmapH = int(bm.rows);
    // Only 8-bit grey bitmaps are drawn; other pixel modes keep their metrics but are skipped when
    // drawing.
    g.drawable = bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0 && bm.buffer;
    if (!g.drawable) return;
    g.coverage.resize(size_t(bm.width) * bm.rows);
    for (unsigned row = 0; row < bm.rows; ++row) {
        // Rows are addressed by pitch, which can differ from the width, and are packed tightly
        // into coverage.
        const unsigned char* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
        std::copy(src, src + bm.width, g.coverage.begin() + ptrdiff_t(row) * bm.width);
    }
}

std::vector<Uint32> whitePixels(const Glyph& g) {
    std::vector<Uint32> pixels(g.coverage.size());
    // Colour is white and alpha is the coverage, so coverage 128 gives 0x80FFFFFF; the draw colour
    // mod then tints the glyph.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (Uint32(g.coverage[i]) << 24) | 0x00FFFFFFu;
    return pixels;
}

SDL_Texture* newPage(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
    if (!t) return nullptr;
    // A zero upload makes the unused parts of the page fully transparent.
    const std::vector<Uint32> clear(size_t(PageSize) * PageSize, 0);
    SDL_UpdateTexture(t, nullptr, clear.data(), PageSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Finds room for a w x h bitmap (with one pixel of gap), opening a shelf or
// a page as needed.
bool placeOnAtlas(SDL_Renderer* r, Atlas& a, int w, int h, SDL_Rect& out) {
    if (w + 1 > PageSize || h + 1 > PageSize) return false;
    if (!a.pages.empty() && a.lastPage.place(w, h, out)) return true;
    // Reaching the page limit retires every page of this atlas, so all entries for this face and
    // renderer are lost and are packed again as they are drawn.
    if (a.pages.size() >= MaxPagesPerAtlas) retirePages(r, a);
    SDL_Texture* page = newPage(r);
    if (!page) return false;
    a.pages.push_back(page);
    // The packer tracks only the newest page, so room left on older pages is never reused.
    a.lastPage.clear();
    return a.lastPage.place(w, h, out);
}

}  // namespace

const GlyphCache::Glyph* GlyphCache::lookup(FT_Face face, uint32_t codepoint) {
    if (!face) return nullptr;
    FaceEntry* e = entryFor(face);
    if (!e) {
        load(face, codepoint, state().scratch);
        return &state().scratch;
    }
    if (codepoint < DirectRange) {
        if (!e->directSet[codepoint]) {
            load(face, codepoint, e->direct[codepoint]);
            e->directSet[codepoint] = true;
        }
        return &e->direct[codepoint];
    }
    auto it = e->others.find(codepoint);
    if (it != e->others.end()) return &it->second;
    // Past the limit the whole map is cleared rather than trimmed, which also invalidates every
    // earlier pointer into it.
    if (e->others.size() >= MaxGlyphsPerFace) e->others.clear();
    Glyph& g = e->others[codepoint];
    load(face, codepoint, g);
    return &g;
}

namespace {

int loadKerning(FT_Face face, FT_UInt previous, FT_UInt current) {
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face, previous, current, FT_KERNING_DEFAULT, &k) != 0) return 0;
    return int(k.x >> 6);
}

}  // namespace

// Only pairs of glyph indices below KernRange are cached; other pairs, and faces without an entry,
// ask FreeType on every call.
int GlyphCache::kerning(FT_Face face, FT_UInt previous, FT_UInt current) {
    if (!face) return 0;
    FaceEntry* e = entryFor(face);
    if (!e || previous >= KernRange || current >= KernRange) return loadKerning(face, previous, current);
    if (e->kern.empty()) e->kern.assign(size_t(KernRange) * KernRange, KernUnknown);
    // Row-major by previous index: the pair (3, 5) uses slot 3 * 256 + 5 = 773.
    int16_t& slot = e->kern[size_t(previous) * KernRange + current];
    if (slot == KernUnknown) slot = int16_t(std::clamp(loadKerning(face, previous, current), -32767, 32767));
    return slot;
}

bool GlyphCache::atlasEntry(SDL_Renderer* r, FT_Face face, uint32_t codepoint, const Glyph& g,
                            AtlasEntry& out) {
    // False sends the caller to singleTexture. This happens for undrawable glyphs, with the cache
    // disabled, or for a face whose finalizer belongs to other code.
    if (!r || !face || !g.drawable || !entryFor(face)) return false;
    State& s = state();
    if (!s.hookInstalled) {
        GuiEngine::addRendererReleaseHook(&releaseRenderer);
        s.hookInstalled = true;
    }
    Atlas& a = s.atlases[r][face];
    if (auto it = a.entries.find(codepoint); it != a.entries.end()) {
        out = it->second;
        return true;
    }
    SDL_Rect place;
    if (!placeOnAtlas(r, a, g.bitmapW, g.bitmapH, place)) return false;
    const std::vector<Uint32> pixels = whitePixels(g);
    SDL_Texture* page = a.pages.back();
    // The source pitch is bitmapW * 4 bytes because each pixel is one Uint32.
    SDL_UpdateTexture(page, &place, pixels.data(), g.bitmapW * 4);
    const float size = float(PageSize);
    // UVs are fractions of the page; x = 100 and w = 12 give u0 = 100/512 and u1 = 112/512.
    out = AtlasEntry{page, place.x / size, place.y / size, (place.x + place.w) / size, (place.y + place.h) / size};
    a.entries.emplace(codepoint, out);
    return true;
}

// Builds a texture just for this glyph outside any atlas; the caller disposes of it.
SDL_Texture* GlyphCache::singleTexture(SDL_Renderer* r, const Glyph& g) {
    if (!r || !g.drawable) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, g.bitmapW,
                                       g.bitmapH);
    if (!t) return nullptr;
    const std::vector<Uint32> pixels = whitePixels(g);
    SDL_UpdateTexture(t, nullptr, pixels.data(), g.bitmapW * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void GlyphCache::setEnabled(bool on) {
    // Clearing before disabling means a later re-enable starts from an empty cache.
    if (!on) clear();
    state().enabled = on;
}

bool GlyphCache::enabled() { return state().enabled; }

void GlyphCache::clear() {
    State& s = state();
    for (auto& [face, e] : s.faces)
        if (face->generic.finalizer == &onFaceDone) face->generic.finalizer = nullptr;
    s.faces.clear();
    s.lastFace = nullptr;
    s.lastEntry = nullptr;
    for (auto& [r, perFace] : s.atlases)
        for (auto& [face, atlas] : perFace) retirePages(r, atlas);
    s.atlases.clear();
}

size_t GlyphCache::glyphCount() {
    size_t n = 0;
    for (auto& [face, e] : state().faces) {
        n += e.others.size();
        // Failed loads count too, since they stay cached.
        n += size_t(std::count(e.directSet.begin(), e.directSet.end(), true));
    }
    return n;
}

size_t GlyphCache::atlasGlyphCount() {
    size_t n = 0;
    for (auto& [r, perFace] : state().atlases)
        for (auto& [face, atlas] : perFace) n += atlas.entries.size();
    return n;
}
