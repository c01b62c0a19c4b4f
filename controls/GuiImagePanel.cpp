/*
 * A panel that shows an optional picture fitted into its area, over a background drawn only when
 * bgColor has alpha. It owns the texture together with the renderer that made it, and a press
 * posts a command to the window.
 */
#include "controls/GuiImagePanel.h"

#include "controls/PictureTexture.h"
#include "core/Geometry.h"
#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextureGraveyard.h"


GuiImagePanel::GuiImagePanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour)
    : GuiObject(parent, id, x, y, w, h, colour) {
    // A transparent background means nothing is drawn behind the picture until a colour with alpha
    // is set.
    bgColor.a = 0;
}

GuiImagePanel::~GuiImagePanel() { releaseImage(); }

const char* GuiImagePanel::className() { return "GuiImagePanel"; }

void GuiImagePanel::releaseImage() {
    TextureGraveyard::giveUp(imageRenderer, renderer(), image);
    image = nullptr;
    imageRenderer = nullptr;
    imageWidth = 0;
    imageHeight = 0;
}

bool GuiImagePanel::loadFromFile(SDL_Renderer* renderer, const std::string& path) {
    releaseImage();  // the path stays until a new picture is in place
    invalidate();
    const PictureTexture loaded = PictureTexture::fromFile(renderer, path);
    if (!loaded) return false;
    // The panel now owns the texture; releaseImage disposes of it.
    image = loaded.texture;
    imageRenderer = renderer;
    imageWidth = loaded.width;
    imageHeight = loaded.height;
    imagePath = path;
    return true;
}

void GuiImagePanel::clear() {
    releaseImage();
    imagePath.clear();
    invalidate();
}

bool GuiImagePanel::imageRect(SDL_Rect& out) const {
    if (!image) return false;
    out = Geometry::fitInside(rect(), imageWidth, imageHeight);
    return true;
}

void GuiImagePanel::draw(SDL_Renderer* r) {
    if (!r) return;
    if (bgColor.a != 0) {
        const SDL_Rect whole = rect();
        Palette::setDrawColour(r, bgColor);
        Painter::fillRect(r, &whole);
    }
    SDL_Rect dst;
    // A fitted rectangle smaller than one pixel, as in a very small panel, is not drawn.
    if (!imageRect(dst) || dst.w < 1 || dst.h < 1) return;
    SDL_RenderCopy(r, image, nullptr, &dst);
}

void GuiImagePanel::handleEvent(GuiEvent& ev) {
    // A press with any mouse button posts CmdImagePanel. A panel outside any window does nothing.
    if (!ev.sdl || ev.sdl->type != SDL_MOUSEBUTTONDOWN) return;
    if (window) window->postCommand(CmdImagePanel, id, 0, this);
}
