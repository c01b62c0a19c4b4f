/*
 * A check box is a button that always has the Toggle flag set, so it always has a "1" or "0"
 * value. A press anywhere flips it through flipOnPress, and no command is posted. The box is drawn
 * at a fixed 16 × 16 whatever w and h are, with a white inside, a two-pixel black border, a cross
 * when checked, and the label 25 pixels to the right.
 */
#include "controls/GuiCheckBox.h"

#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextImageCache.h"

GuiCheckBox::GuiCheckBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
                         const std::string& label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, w, h, colour, label, font, flags | static_cast<int>(Toggle)) {}

// No isToggle check is needed: the constructor always adds Toggle.
bool GuiCheckBox::getValue(std::string& out) {
    out.assign(1, pressed ? '1' : '0');
    return true;
}

bool GuiCheckBox::isCacheable() { return true; }

const char* GuiCheckBox::className() { return "GuiCheckBox"; }

void GuiCheckBox::handleEvent(GuiEvent& ev) { flipOnPress(ev); }

void GuiCheckBox::draw(SDL_Renderer* r) {
    if (!r) return;
    const SDL_Rect inner{x + 2, y + 2, 12, 12};
    Palette::setDrawColour(r, Palette::White);
    Painter::fillRect(r, &inner);

    Palette::setDrawColour(r, Palette::Black);
    const SDL_Rect outer{x, y, 16, 16};
    const SDL_Rect second{x + 1, y + 1, 14, 14};
    SDL_RenderDrawRect(r, &outer);
    SDL_RenderDrawRect(r, &second);

    if (pressed) {
        for (int k = 0; k < 3; ++k) {
            // Each pass moves both diagonals by one pixel, so the cross is three pixels thick.
            SDL_RenderDrawLine(r, x + 1, y + k, x + 14, y + 13 + k);
            SDL_RenderDrawLine(r, x + 1, y + 15 - k, x + 14, y + 2 - k);
        }
    }

    TextImage text = cachedBlackText(r, font, label);
    blit(r, text, x + 25, y);
}
