/*
 * Records a TTF_Font's metrics, settings and face names so that a cache can tell whether a pointer
 * still means the same font. of() takes the record, matches() compares a live font with it field
 * by field, and stillKnown() keeps a map of records per pointer.
 */
#include "core/FontIdentity.h"

namespace {

// SDL_ttf may return null for the face names, and assigning or comparing through std::string needs
// a real string.
const char* orEmpty(const char* s) { return s ? s : ""; }

}  // namespace

FontIdentity FontIdentity::of(TTF_Font* font) {
    FontIdentity k;
    // For null, font stays null, and matches() never accepts that record.
    if (!font) return k;
    k.font = font;
    k.height = TTF_FontHeight(font);
    k.ascent = TTF_FontAscent(font);
    k.descent = TTF_FontDescent(font);
    k.lineSkip = TTF_FontLineSkip(font);
    k.style = TTF_GetFontStyle(font);
    k.outline = TTF_GetFontOutline(font);
    k.hinting = TTF_GetFontHinting(font);
    k.kerning = TTF_GetFontKerning(font);
    k.sdf = TTF_GetFontSDF(font) ? 1 : 0;
    k.fixedWidth = TTF_FontFaceIsFixedWidth(font);
    k.faces = TTF_FontFaces(font);
    k.family = orEmpty(TTF_FontFaceFamilyName(font));
    k.styleName = orEmpty(TTF_FontFaceStyleName(font));
    return k;
}

bool FontIdentity::matches(TTF_Font* f) const {
    return f && font == f && height == TTF_FontHeight(f) && ascent == TTF_FontAscent(f) &&
           descent == TTF_FontDescent(f) && lineSkip == TTF_FontLineSkip(f) && style == TTF_GetFontStyle(f) &&
           outline == TTF_GetFontOutline(f) && hinting == TTF_GetFontHinting(f) &&
           kerning == TTF_GetFontKerning(f) && sdf == (TTF_GetFontSDF(f) ? 1 : 0) &&
           fixedWidth == TTF_FontFaceIsFixedWidth(f) && faces == TTF_FontFaces(f) &&
           family == orEmpty(TTF_FontFaceFamilyName(f)) && styleName == orEmpty(TTF_FontFaceStyleName(f));
}

bool FontIdentity::stillKnown(std::unordered_map<TTF_Font*, FontIdentity>& known, TTF_Font* font) {
    auto found = known.find(font);
    if (found == known.end()) {
        // A pointer seen for the first time counts as known; its current state becomes the
        // reference.
        known.emplace(font, of(font));
        return true;
    }
    if (found->second.matches(font)) return true;
    // The new state replaces the old, so the next check passes, but this call still returns false.
    found->second = of(font);
    return false;
}
