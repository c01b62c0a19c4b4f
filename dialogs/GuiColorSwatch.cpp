/*
 * Draws a field in its background colour with an outline, and turns a press followed by a release
 * inside its bounds into a CmdButton posted to its window with its id, flagged as reporting while
 * it posts.
 */
#include "dialogs/GuiColorSwatch.h"

#include "core/GuiWindow.h"
#include "core/Palette.h"

GuiColorSwatch::GuiColorSwatch(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour)
    : GuiObject(parent, id, x, y, w, h, colour) {}

const char* GuiColorSwatch::className() { return "GuiColorSwatch"; }

void GuiColorSwatch::draw(SDL_Renderer* r) {
    // The base draw comes first; the outline goes on top.
    GuiObject::draw(r);
    const SDL_Rect frame = rect();
    Palette::setDrawColour(r, Palette::Outline);
    SDL_RenderDrawRect(r, &frame);
}

void GuiColorSwatch::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        pressed = true;
    } else if (e.type == SDL_MOUSEBUTTONUP) {
        // Any button counts; a release outside the swatch clears pressed without a click.
        const bool click = pressed && contains(e.button.x, e.button.y);
        pressed = false;
        if (click && window) {
            // reporting is true only for the duration of the postCommand call, so code that
            // handles the command during that call can identify the swatch.
            reporting = true;
            window->postCommand(CmdButton, id, 0, this);
            reporting = false;
        }
    }
}
