/*
 * Draws a plain or titled panel and places its children. With a title and a font, a frame starts
 * at half the title's height, and the title is blitted over a gap in its top line. Geometry
 * changes go through layout, so children follow the panel; the sizer gets the area from contentTop
 * down.
 */
#include "containers/GuiPanel.h"

#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextImageCache.h"
#include "core/GuiSizer.h"

#include <utility>

GuiPanel::GuiPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour, std::string title,
                   TTF_Font* font)
    : GuiContainer(parent, id, x, y, w, h, colour), title(std::move(title)), font(font) {}

GuiPanel::~GuiPanel() = default;

const char* GuiPanel::className() { return "GuiPanel"; }

// The band is the font height plus 4 pixels, or 0 when there is no title or no font.
int GuiPanel::titleBand() const { return (!title.empty() && font) ? TTF_FontHeight(font) + 4 : 0; }

GuiObject* GuiPanel::add(GuiObject* child) {
    // Children already added are first brought to the panel's current position, so the new child
    // and the old ones share the same origin.
    followPosition();
    return adopt(child, x, y);
}

void GuiPanel::relayout() {
    // The sizer's height runs from contentTop to the panel's bottom edge.
    if (sizer) sizer->setDimension(x, contentTop(), w, y + h - contentTop());
}

void GuiPanel::setGeometry(int nx, int ny, int nw, int nh) {
    x = nx;
    y = ny;
    w = nw;
    h = nh;
    layout();
}

void GuiPanel::draw(SDL_Renderer* r) {
    Palette::setDrawColour(r, bgColor);
    const SDL_Rect rc = rect();
    Painter::fillRect(r, &rc);
    if (!title.empty() && font) drawTitleFrame(r);
    drawChildren(r, rc);
}

void GuiPanel::drawTitleFrame(SDL_Renderer* r) {
    const int fh = TTF_FontHeight(font);
    const int m = y + fh / 2;
    const int right = x + w - 1, bottom = y + h - 1;
    Palette::setDrawColour(r, Palette::Border);
    SDL_RenderDrawLine(r, x, m, right, m);
    SDL_RenderDrawLine(r, x, m, x, bottom);
    SDL_RenderDrawLine(r, right, m, right, bottom);
    SDL_RenderDrawLine(r, x, bottom, right, bottom);
    TextImage text = cachedBlackText(r, font, title);
    if (!text) return;
    // The gap is filled with the background so the frame line is hidden behind the title; it
    // covers x + 4 to x + 8 + text.w, leaving 2 pixels either side of text drawn at x + 6.
    Palette::setDrawColour(r, bgColor);
    const SDL_Rect gap{x + 4, y, text.w + 4, fh};
    Painter::fillRect(r, &gap);
    blit(r, text, x + 6, y);
}
