#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

// A window's picture kept between frames, so a frame draws only what
// changed. Where the renderer's back buffer keeps what was presented (the
// software renderer, SDL's offscreen driver, most software GL drivers) it is
// the picture itself; elsewhere the picture is a window-sized target texture
// that is copied to the screen before every present. Which of the two holds
// is found out once, at the first present: a pixel changed just before it
// must still be there after it.
//
// Costs: `begin` and `show` are O(1) calls into the renderer, except the
// copy of the whole picture in texture mode (O(pixels), on the GPU).
class WindowPicture {
public:
    WindowPicture() = default;
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // True when the picture must be drawn whole before it can be shown:
    // none yet, another size, or lost.
    bool needsWhole(int w, int h) const;
    // Makes the picture the render target for a frame of w x h.
    void begin(SDL_Renderer* r, int w, int h);
    // The frame is drawn: the screen's back buffer shows the picture (the
    // render target is the screen again).
    void show(SDL_Renderer* r);
    // After SDL_RenderPresent; the first time it finds out where the
    // picture lives.
    void presented(SDL_Renderer* r);
    // Keeps the picture in a texture whatever the back buffer does (for a
    // driver known to lose it).
    void keepInTexture();
    // What the picture held is gone (render targets or device reset).
    void lose() { valid = false; }
    // Reads the picture (w x h, RGBA8888) without drawing anything.
    bool read(SDL_Renderer* r, std::vector<uint32_t>& out);
    // The texture, if any, goes to the graveyard.
    void release(SDL_Renderer* r);

    enum class Place { Unknown, BackBuffer, Texture };
    Place place() const { return where; }

private:
    Place where = Place::Unknown;
    SDL_Texture* texture = nullptr;  // owned; texture mode only
    int width = 0, height = 0;
    bool valid = false;
    // Frames still drawn whole after a change of size: a window system may
    // hand the renderer its new back buffer a frame or two after the
    // window reports the size.
    int settling = 0;
    static constexpr int SettleFrames = 3;
    bool probing = false;
    uint32_t marked = 0;  // the probe pixel's value before the present
};
