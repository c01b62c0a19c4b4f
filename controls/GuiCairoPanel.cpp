/*
 * A cairo image surface over a zero-filled ARGB32 buffer, shown through a streaming SDL texture.
 * resize rebuilds the buffer, surface, context and texture together. The application draws through
 * the context and calls markDirty. Each frame, tick records the time, prepareDraw uploads when
 * allowed and invalidates only the changed rectangle, and draw copies the texture. draw does the
 * upload itself when prepareDraw has not run. The `uploaded` shadow copy mirrors what the texture
 * holds, so each upload compares against it and sends only the part that differs.
 */
#include "controls/GuiCairoPanel.h"

#include "core/GuiEngine.h"
#include "core/TextureGraveyard.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

GuiCairoPanel::GuiCairoPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
                             SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, w, h, colour) {
    resize(renderer, w, h);
}

GuiCairoPanel::~GuiCairoPanel() { release(); }

const char* GuiCairoPanel::className() { return "GuiCairoPanel"; }

bool GuiCairoPanel::isCacheable() { return false; }

void GuiCairoPanel::handleEvent(GuiEvent&) {}

// The context is destroyed before the surface it draws on. The texture goes to TextureGraveyard
// together with the renderer that made it and the current one.
void GuiCairoPanel::release() {
    if (cr) cairo_destroy(cr);
    cr = nullptr;
    if (surface) cairo_surface_destroy(surface);
    surface = nullptr;
    TextureGraveyard::giveUp(streamRenderer, renderer(), stream);
    stream = nullptr;
    streamRenderer = nullptr;
    std::free(pixels);
    pixels = nullptr;
    uploaded.clear();
}

// Without a buffer no texture is made. streamFresh forces the first upload to send the whole
// buffer. The zeroed shadow copy gets the buffer's h × stride size, which uploadIfDue checks
// before it compares anything. No blending means the texture replaces what lies under it, alpha
// included.
void GuiCairoPanel::createStream(SDL_Renderer* r) {
    if (!r || !pixels) return;
    stream = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!stream) return;
    streamRenderer = r;
    streamFresh = true;
    uploaded.assign(size_t(h) * size_t(stride), 0);
    SDL_SetTextureBlendMode(stream, SDL_BLENDMODE_NONE);
}

void GuiCairoPanel::resize(SDL_Renderer* r, int width, int height) {
    // Sizes are clamped, so resize(r, 0, -5) gives a 1 × 1 panel and a valid surface.
    w = std::max(1, width);
    h = std::max(1, height);
    release();
    stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    // h × stride must fit in size_t before calloc; a stride of 0 or less is cairo's answer for a
    // width it cannot handle.
    const bool fits = stride > 0 && static_cast<size_t>(h) <= std::numeric_limits<size_t>::max() / size_t(stride);
    // Cleared, so nothing undefined is ever shown.
    if (fits) pixels = static_cast<unsigned char*>(std::calloc(size_t(h), size_t(stride)));
    if (pixels) {
        surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, w, h, stride);
        // The error surface is kept so that the context below can still be created over it;
        // release destroys it later.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {  // e.g. larger than cairo allows
            std::free(pixels);
            pixels = nullptr;
        }
    } else {
        // A stride of -1 is invalid, so cairo returns an error surface here.
        surface = cairo_image_surface_create_for_data(nullptr, CAIRO_FORMAT_ARGB32, w, h, -1);
    }
    // Over an error surface the context is in an error state too: it
    // accepts every call and draws nothing.
    cr = cairo_create(surface);
    // Without a buffer createStream makes no texture, so draw shows nothing.
    createStream(r);
    pictureDirty = true;
    invalidate();
}

bool GuiCairoPanel::canDraw() const {
    return pixels && cr && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

// For example, 30 fps gives 1000 / 30 = 33 ms. Any rate above 1000 gives 0, which removes the
// limit.
void GuiCairoPanel::setMaxRate(int fps) { minUploadInterval = fps > 0 ? 1000u / uint32_t(fps) : 0; }

bool GuiCairoPanel::uploadDue(uint32_t nowMs) const {
    // Unsigned subtraction keeps the elapsed time right across a wrap of the 32-bit millisecond
    // clock: last 4294967290 and now 10 give 16.
    return minUploadInterval == 0 || nowMs - lastUploadTime >= minUploadInterval;
}

void GuiCairoPanel::markDirty() {
    pictureDirty = true;
    // Only what the upload finds changed is damaged (prepareDraw); the
    // frame that does it is asked for here.
    GuiEngine::requestRedraw();
}

void GuiCairoPanel::setStretch(bool horizontally, bool vertically) {
    stretchHorizontally = horizontally;
    stretchVertically = vertically;
}

void GuiCairoPanel::followWindowResize(SDL_Renderer* r, int oldW, int oldH, int newW, int newH) {
    // Margins are taken from the old window unless the panel still has the
    // size this follow gave it last time.
    if (!followed || w != followedW || h != followedH) {
        rightMargin = oldW - (x + w);
        bottomMargin = oldH - (y + h);
    }
    const int width = stretchHorizontally ? std::max(1, newW - x - rightMargin) : w;
    const int height = stretchVertically ? std::max(1, newH - y - bottomMargin) : h;
    // Only a real change of size calls resize, because resize throws the picture away.
    if (width != w || height != h) resize(r, width, height);
    followed = true;
    followedW = w;
    followedH = h;
}

std::optional<uint32_t> GuiCairoPanel::nextTickAt(uint32_t now) {
    // Returns nothing while no drawing is pending, or while an upload is already allowed, since
    // the next frame performs it. Otherwise returns the moment the rate limit ends.
    if (!pictureDirty || uploadDue(now)) return std::nullopt;
    return lastUploadTime + minUploadInterval;
}

// Clearing preparedThisFrame lets draw tell whether prepareDraw has run for this frame.
void GuiCairoPanel::tick(uint32_t nowMs) {
    ticked = true;
    frameTime = nowMs;
    preparedThisFrame = false;
}

bool GuiCairoPanel::streamFor(SDL_Renderer* r) {
    if (!r) return false;
    // A texture belongs to one renderer. The replacement from createStream is fresh, so it
    // receives the whole buffer.
    if (stream && streamRenderer != r) {
        SDL_DestroyTexture(stream);  // made for another renderer: useless here
        stream = nullptr;
    }
    if (!stream) createStream(r);
    return stream != nullptr;
}

// Uses the time of the latest tick once ticks arrive, else the current clock. Only the changed
// part of the window is invalidated.
void GuiCairoPanel::prepareDraw() {
    if (!streamFor(renderer())) return;
    preparedThisFrame = true;
    const SDL_Rect changed = uploadIfDue(ticked ? frameTime : SDL_GetTicks());
    if (changed.w > 0) invalidateArea(changed);
}

SDL_Rect GuiCairoPanel::uploadIfDue(uint32_t now) {
    // A texture that never got the buffer holds undefined pixels, so its
    // first upload waits neither for the rate nor for markDirty.
    const bool wanted = pictureDirty || !uploadOnlyWhenDirty;
    // A fresh texture is always filled. Otherwise an upload needs pending drawing, unless
    // uploadOnlyWhenDirty is off, and the rate limit must allow it. Returning early leaves
    // lastUploadTime unchanged.
    if (!(streamFresh || (wanted && uploadDue(now)))) return SDL_Rect{0, 0, 0, 0};
    // The flush makes sure cairo's pending drawing is in `pixels` before they are read.
    cairo_surface_flush(surface);
    SDL_Rect part{0, 0, w, h};
    // The comparison runs only against a full-size shadow copy; otherwise the whole buffer is
    // sent.
    if (!streamFresh && uploaded.size() == size_t(h) * size_t(stride)) {
        // The rows that differ, then the columns that differ in them.
        int top = 0, bottom = h;
        auto row = [&](int y) { return size_t(y) * size_t(stride); };
        // Only w × 4 bytes per row are compared, so any padding at the end of a row is ignored.
        auto rowSame = [&](int y) { return std::memcmp(pixels + row(y), uploaded.data() + row(y), size_t(w) * 4) == 0; };
        while (top < h && rowSame(top)) ++top;
        while (bottom > top && rowSame(bottom - 1)) --bottom;
        int left = w, right = 0;
        for (int y = top; y < bottom; ++y) {
            const auto* now32 = reinterpret_cast<const uint32_t*>(pixels + row(y));
            const auto* was32 = reinterpret_cast<const uint32_t*>(uploaded.data() + row(y));
            // Each row's scan stops at the bounds found so far, because those columns are already
            // included. Rows differing in columns 5 to 9 and 3 to 6 give left 3, right 10, so x =
            // 3 and w = 7.
            int l = 0, rr = w;
            while (l < left && now32[l] == was32[l]) ++l;
            while (rr > right && rr > l && now32[rr - 1] == was32[rr - 1]) --rr;
            left = std::min(left, l);
            right = std::max(right, rr);
        }
        // Identical buffers give an empty part. Nothing is sent, but the state below is still
        // reset.
        part = top < bottom && left < right ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
    }
    if (part.w > 0) {
        // Offset of the first changed pixel: part (3, 2) with stride 400 gives 2 × 400 + 3 × 4 =
        // 812. The row pitch stays the buffer's stride.
        const size_t offset = size_t(part.y) * size_t(stride) + size_t(part.x) * 4;
        SDL_UpdateTexture(stream, &part, pixels + offset, stride);
        // The sent rows are copied into the shadow copy, so the next comparison is made against
        // what the texture really holds.
        if (uploaded.size() == size_t(h) * size_t(stride))
            for (int y = part.y; y < part.y + part.h; ++y)
                std::memcpy(uploaded.data() + size_t(y) * size_t(stride) + size_t(part.x) * 4,
                            pixels + size_t(y) * size_t(stride) + size_t(part.x) * 4, size_t(part.w) * 4);
    }
    // `uploads` also counts uploads that found nothing changed.
    pictureDirty = false;
    streamFresh = false;
    lastUploadTime = now;
    ++uploads;
    // The panel's position is added to turn buffer coordinates into window coordinates.
    return part.w > 0 ? SDL_Rect{x + part.x, y + part.y, part.w, part.h} : part;
}

void GuiCairoPanel::draw(SDL_Renderer* r) {
    if (!streamFor(r)) return;
    // Drawn outside a window's frame (or before its first one): the upload
    // happens here.
    if (!preparedThisFrame) uploadIfDue(ticked ? frameTime : SDL_GetTicks());
    const SDL_Rect dst = rect();
    // The texture has the panel's size, so the copy is pixel for pixel.
    SDL_RenderCopy(r, stream, nullptr, &dst);
}
