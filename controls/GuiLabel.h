#pragma once

#include "core/GuiObject.h"

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

// One line of static text, centred or left-aligned. Text that is too wide
// may be shortened from the front with an ellipsis, preferring a cut at a
// path separator so the end of a path stays readable.
//
// A label may instead wrap its text over as many lines as its height holds:
// lines break at blanks, a word wider than the label breaks between
// characters (after a '/' where it can), and when text is left over the last
// line ends in an ellipsis. Nothing is ever drawn outside the label.
// Wrapping measures at most one line more than the height holds, so a long
// text costs no more than a short one beyond that.
class GuiLabel : public GuiObject {
public:
    static constexpr uint32_t AlignLeft = 1;
    static constexpr uint32_t Elide = 2;
    static constexpr uint32_t Wrap = 4;          // takes the place of Elide
    static constexpr uint32_t TextInColour = 8;  // text in `colour` instead of black

    GuiLabel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
             const std::string& text, TTF_Font* font, int flags);

    std::string text;
    TTF_Font* font;  // not owned; null disables drawing and eliding
    SDL_Color colour;
    uint32_t flags;
    // The display text last computed, for which text and which width.
    std::string cacheSource;
    std::string cacheDisplay;
    int cacheWidth = -1;

    // The text to draw: the whole text, or its shortened form when eliding.
    const std::string& displayText();
    // The lines to draw, top to bottom: the display text alone, or the
    // wrapped lines when wrapping (none for an empty text).
    const std::vector<std::string>& displayLines();

    bool getValue(std::string& out) override;
    bool setValue(const std::string& value) override;
    bool reportsChanges() override { return true; }
    const char* className() override;
    void draw(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;

private:
    void wrapLines();

    // The wrapped lines last computed, for which text and which size.
    std::vector<std::string> lines;
    std::string linesSource;
    int linesWidth = -1, linesHeight = -1;
    TTF_Font* linesFont = nullptr;
};
