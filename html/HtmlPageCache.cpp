/*
 * Draws a laid-out page through a pool of strip textures. draw works out which strips of
 * stripHeight rows cover the requested rows and reuses a texture that already shows one. Otherwise
 * it takes one from stripFor, paints the shared canvas surface with render, uploads it, and then
 * copies only the visible rows to the renderer. render paints background, text, line and table
 * borders, list markers and pictures in that order, so later ones cover earlier ones. Every use
 * stamps a strip's lastUse from one counter, which stripFor and trim both use to find the strip
 * used longest ago.
 */
#include "html/HtmlPageCache.h"

#include "core/TextureGraveyard.h"
#include "html/HtmlFonts.h"
#include "html/HtmlLayout.h"
#include "html/HtmlText.h"

#include <algorithm>
#include <string>

namespace {

// The largest texture the renderer takes in each direction (0: no limit).
void maxTextureSize(SDL_Renderer* r, int& w, int& h) {
    SDL_RendererInfo info{};
    // Zero first, so a renderer that cannot be queried imposes no cap.
    w = h = 0;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        w = info.max_texture_width;
        h = info.max_texture_height;
    }
}

void fill(SDL_Surface* s, const SDL_Rect& rc, SDL_Color c) {
    // SDL_FillRect clips the rectangle to the surface, so callers may pass boxes that reach past
    // the strip's edges.
    SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

}  // namespace

HtmlPageCache::~HtmlPageCache() { release(); }

void HtmlPageCache::clear() {
    // Only the indices are reset. No strip then matches a document index, and stripFor hands such
    // strips out first, so the textures are rendered into again instead of made anew.
    for (Strip& s : strips) s.index = -1;
}

void HtmlPageCache::release() {
    // Each texture is retired with the renderer that made it. The canvas goes too because its size
    // follows stripWidth and stripHeight, and freeing a null canvas does nothing.
    for (Strip& s : strips) TextureGraveyard::retire(owner, s.texture);
    strips.clear();
    SDL_FreeSurface(canvas);
    canvas = nullptr;
}

size_t HtmlPageCache::stripCount() const {
    return size_t(std::count_if(strips.begin(), strips.end(), [](const Strip& s) { return s.index >= 0; }));
}

void HtmlPageCache::draw(SDL_Renderer* r, const HtmlLayout& layout, HtmlFonts& fonts, SDL_Color background,
                         int width, int top, int height, int dx, int dy, const PictureSource& pictures) {
    if (!r || height <= 0 || width <= 0) return;
    int maxW = 0, maxH = 0;
    maxTextureSize(r, maxW, maxH);
    // The strip width is the page width capped at the renderer's largest texture width, and the
    // height is StripHeight capped at the largest height.
    const int wantW = maxW > 0 ? std::min(width, maxW) : width;
    const int wantH = maxH > 0 ? std::min(StripHeight, maxH) : StripHeight;
    // Textures of another renderer or size cannot be reused, so the pool is dropped and built
    // again at the new size.
    if (r != owner || wantW != stripWidth || wantH != stripHeight) {
        release();
        owner = r;
        stripWidth = wantW;
        stripHeight = wantH;
    }
    // Example: top 300, height 500, strip height 256 gives first 1 and last 799 / 256 = 3, so
    // strips 1 to 3 are in view and keep is 3 + 4 = 7.
    const int first = top / stripHeight;
    const int last = (top + height - 1) / stripHeight;
    const size_t keep = size_t(last - first + 1 + SpareStrips);
    for (int index = first; index <= last; ++index) {
        const int stripTop = index * stripHeight;
        const int rowsInStrip = std::min(stripHeight, layout.docHeight - stripTop);
        // A strip starting at or below the document's end is neither rendered nor copied; the last
        // real strip may hold fewer than stripHeight rows.
        if (rowsInStrip <= 0) break;
        auto found = std::find_if(strips.begin(), strips.end(), [&](const Strip& s) { return s.index == index; });
        Strip* strip = found != strips.end() ? &*found : nullptr;
        if (!strip) {
            // stripFor returns null when every texture is in view and no new one can be made; that
            // strip is then left undrawn this frame.
            strip = stripFor(r, first, last, keep);
            if (!strip) continue;
            render(layout, fonts, background, stripTop, pictures);
            // index is set only after a successful upload, so a strip whose render or upload
            // failed keeps its old index, and its texture still holds that old content.
            if (!canvas || SDL_UpdateTexture(strip->texture, nullptr, canvas->pixels, canvas->pitch) != 0) continue;
            // On an opaque background every pixel of the strip is opaque, and
            // copying it without blending gives the same pixels for less work.
            SDL_SetTextureBlendMode(strip->texture, background.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            strip->index = index;
        }
        // Strips drawn this frame get the newest stamps, which keeps them from being chosen by
        // stripFor or trim.
        strip->lastUse = ++clock;
        // Example: top 300, height 500 on strip 1 (rows 256 to 511) gives from 300 and to 512, so
        // texture rows 44 to 255 go to dy onward.
        const int from = std::max(top, stripTop);
        const int to = std::min(top + height, stripTop + rowsInStrip);
        if (to <= from) continue;
        const SDL_Rect src{0, from - stripTop, stripWidth, to - from};
        const SDL_Rect dst{dx, dy + (from - top), stripWidth, to - from};
        SDL_RenderCopy(r, strip->texture, &src, &dst);
    }
    // Trimming waits until after the loop because erasing from strips would move the Strip objects
    // the loop points at.
    trim(keep);
}

HtmlPageCache::Strip* HtmlPageCache::stripFor(SDL_Renderer* r, int firstInView, int lastInView, size_t keep) {
    // A strip that shows nothing, else a new texture while the pool is
    // small, else the strip out of view that was used longest ago.
    auto unused = std::find_if(strips.begin(), strips.end(), [](const Strip& s) { return s.index < 0; });
    if (unused != strips.end()) return &*unused;
    // A new texture is made only while the pool is below keep; if creation fails, the search below
    // reuses a strip out of view instead.
    if (strips.size() < keep) {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, stripWidth, stripHeight);
        if (t) {
            strips.push_back(Strip{-1, t, 0});
            return &strips.back();
        }
    }
    // Strips in view are passed over, else one could be overwritten before its rows are copied;
    // the result is null when every strip is in view.
    Strip* oldest = nullptr;
    for (Strip& s : strips) {
        if (s.index >= firstInView && s.index <= lastInView) continue;
        if (!oldest || s.lastUse < oldest->lastUse) oldest = &s;
    }
    return oldest;
}

void HtmlPageCache::trim(size_t keep) {
    // Only a view that became shorter leaves more strips than it needs; the
    // ones used longest ago go.
    while (strips.size() > keep) {
        // Strips drawn this frame carry the newest stamps, so with keep at least the number in
        // view, only strips out of view are taken.
        auto oldest = std::min_element(strips.begin(), strips.end(),
                                       [](const Strip& a, const Strip& b) { return a.lastUse < b.lastUse; });
        // The renderer may still have a copy of it queued.
        TextureGraveyard::retire(owner, oldest->texture);
        strips.erase(oldest);
    }
}

void HtmlPageCache::render(const HtmlLayout& layout, HtmlFonts& fonts, SDL_Color background, int stripTop,
                           const PictureSource& pictures) {
    // The canvas is made once per strip size and reused for every strip; release frees it when the
    // size changes.
    if (!canvas) canvas = SDL_CreateRGBSurfaceWithFormat(0, stripWidth, stripHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return;
    SDL_Surface* page = canvas;
    const int stripW = stripWidth, stripH = stripHeight;
    // The canvas still holds the previous strip, so the whole of it is painted over first.
    fill(page, SDL_Rect{0, 0, stripW, stripH}, background);
    const int stripBottom = stripTop + stripH;

    // Only the lines that linesIn reports as touching the strip's rows are walked.
    auto [firstLine, lastLine] = layout.linesIn(stripTop, stripBottom);
    for (size_t l = firstLine; l < lastLine; ++l) {
        const HtmlLayout::Line& line = layout.lines[l];
        for (size_t i = line.itemBegin; i < line.itemEnd; ++i) {
            const HtmlLayout::TextItem& item = layout.textItems[i];
            // Items wholly above or below the strip, starting right of the page, or without text
            // draw nothing.
            if (item.y >= stripBottom || item.y + item.h <= stripTop || item.x >= stripW || item.text.empty())
                continue;
            TTF_Font* font = fonts.font(item.sizeIndex, item.style);
            if (!font) continue;
            // A word reaching far past the page is rendered only as far as
            // it shows.
            std::string shown;
            const std::string* text = &item.text;
            if (item.w > stripW - item.x) {
                const int visible = stripW - item.x;
                // upper_bound counts the charX entries not beyond the visible width. byteOffset
                // turns that count of code points into the prefix length given to substr.
                const auto cut = std::upper_bound(item.charX.begin(), item.charX.end(), visible);
                const size_t codePoints = size_t(cut - item.charX.begin());  // one past the edge
                shown = item.text.substr(0, HtmlText::byteOffset(item.text, codePoints));
                text = &shown;
            }
            SDL_Surface* words = TTF_RenderUTF8_Blended(font, text->c_str(), item.colour);
            if (!words) continue;
            // Layout y is in document rows and is made relative to the strip; SDL_BlitSurface
            // clips what falls outside.
            SDL_Rect at{item.x, item.y - stripTop, words->w, words->h};
            SDL_BlitSurface(words, nullptr, page, &at);
            SDL_FreeSurface(words);
        }
        for (size_t b = line.borderBegin; b < line.borderEnd; ++b) {
            const HtmlLayout::Box& box = layout.borderRects[b];
            fill(page, SDL_Rect{box.x, box.y - stripTop, box.w, box.h}, BorderColour);
        }
    }

    // A table's top line and the lines down all of its rows, cut to the strip.
    auto [firstFrame, lastFrame] = layout.framesIn(stripTop, stripBottom);
    for (size_t f = firstFrame; f < lastFrame; ++f) {
        const HtmlLayout::Frame& frame = layout.frames[f];
        for (size_t b = frame.borderBegin; b < frame.borderEnd; ++b) {
            const HtmlLayout::Box& box = layout.borderRects[b];
            if (box.x >= stripW) continue;
            // A frame can be far taller than a strip, so y + h is summed in 64 bits, and the fill
            // is cut to the strip's rows.
            const int from = std::max(box.y, stripTop), to = std::min<int64_t>(int64_t(box.y) + box.h, stripBottom);
            if (to > from) fill(page, SDL_Rect{box.x, from - stripTop, box.w, to - from}, BorderColour);
        }
    }

    auto [firstMarker, lastMarker] = layout.markersIn(stripTop, stripBottom);
    for (size_t m = firstMarker; m < lastMarker; ++m) {
        const HtmlLayout::ListMarker& marker = layout.listMarkers[m];
        if (!marker.ordered) {
            // An unordered marker is a 6 by 6 square 15 pixels left of the marker, centred on the
            // line's height but never above its top.
            fill(page, SDL_Rect{marker.x - 15, marker.y + std::max(0, marker.h / 2 - 3) - stripTop, 6, 6},
                 SDL_Color{0, 0, 0, 255});
            continue;
        }
        TTF_Font* font = fonts.font(0, 0);
        if (!font) continue;
        const std::string number = std::to_string(marker.number) + ".";
        SDL_Surface* label = TTF_RenderUTF8_Blended(font, number.c_str(), SDL_Color{0, 0, 0, 255});
        if (!label) continue;
        // The number and its dot end 4 pixels left of the marker's x.
        SDL_Rect at{marker.x - 4 - label->w, marker.y - stripTop, label->w, label->h};
        SDL_BlitSurface(label, nullptr, page, &at);
        SDL_FreeSurface(label);
    }


    // Pictures over the text and lines, blended as the renderer would.
    auto [firstImage, lastImage] = layout.imagesIn(stripTop, stripBottom);
    // With no picture source the loop does nothing; the returned surfaces belong to the caller and
    // are not freed here.
    for (size_t i = firstImage; i < lastImage && pictures; ++i) {
        const HtmlLayout::Image& image = layout.images[i];
        SDL_Surface* picture = pictures(image);
        if (!picture) continue;
        // Blending makes transparent picture pixels show the text and background underneath.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_Rect at{image.x, image.y - stripTop, picture->w, picture->h};
        SDL_BlitSurface(picture, nullptr, page, &at);
    }
}
