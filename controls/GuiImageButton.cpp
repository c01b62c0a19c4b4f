/*
 * A button whose face shows a picture instead of a label: the base gets an empty label and no
 * font. The button owns at most one texture and remembers the renderer that made it. Replacing or
 * dropping the texture hands it to TextureGraveyard. Drawing puts down the usual frame and face,
 * then the picture fitted inside the face.
 */
#include "controls/GuiImageButton.h"

#include "controls/DefaultIcon.h"
#include "controls/PictureTexture.h"
#include "core/Geometry.h"
#include "core/TextureGraveyard.h"

GuiImageButton::GuiImageButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
                               SDL_Renderer* renderer, int flags)
    : GuiButton(parent, id, x, y, w, h, colour, std::string(), nullptr, flags) {
    loadDefaultIcon(renderer);
}

GuiImageButton::~GuiImageButton() { releaseImage(); }

bool GuiImageButton::isCacheable() { return false; }

const char* GuiImageButton::className() { return "GuiImageButton"; }

void GuiImageButton::releaseImage() {
    TextureGraveyard::giveUp(imageRenderer, renderer(), image);
    image = nullptr;
    imageRenderer = nullptr;
    imageWidth = 0;
    imageHeight = 0;
}

void GuiImageButton::adopt(SDL_Renderer* renderer, const PictureTexture& picture) {
    image = picture.texture;
    imageRenderer = renderer;
    imageWidth = picture.width;
    imageHeight = picture.height;
}

void GuiImageButton::loadDefaultIcon(SDL_Renderer* renderer) {
    // If the built-in PNG cannot be turned into a texture, the button starts with no picture.
    if (const PictureTexture icon = PictureTexture::fromPng(renderer, defaultIconPng, defaultIconPngSize))
        adopt(renderer, icon);
}

bool GuiImageButton::loadFromFile(SDL_Renderer* renderer, const std::string& path) {
    releaseImage();  // the path stays until a new picture is in place
    invalidate();
    const PictureTexture loaded = PictureTexture::fromFile(renderer, path);
    if (!loaded) return false;
    adopt(renderer, loaded);
    imagePath = path;
    return true;
}

void GuiImageButton::clearImage() {
    releaseImage();
    imagePath.clear();
    invalidate();
}

bool GuiImageButton::imageRect(SDL_Rect& out) const {
    if (!image) return false;
    // Inside the face, one pixel lower while pressed.
    const int down = pressed ? 1 : 0;
    // The face is inset 4 pixels on each side, so a 48 × 48 button offers 40 × 40 for the picture.
    out = Geometry::fitInside(SDL_Rect{x + 4, y + 4 + down, w - 8, h - 8}, imageWidth, imageHeight);
    return true;
}

void GuiImageButton::draw(SDL_Renderer* r) {
    if (!r) return;
    drawFrameAndFace(r);
    SDL_Rect dst;
    // Without a picture only the frame and face are drawn.
    if (!imageRect(dst)) return;
    SDL_RenderCopy(r, image, nullptr, &dst);
}
