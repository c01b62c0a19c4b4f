/*
 * Turns '&' mnemonic markup into display text plus the byte range of the marked character, and
 * draws such text with that character underlined. parseMnemonic() works in bytes but copies whole
 * UTF-8 characters, so offset and length are byte positions into display. drawMnemonicText()
 * measures the text before the mark and the mark itself to place the underline.
 */
#include "menus/MnemonicText.h"

#include "core/Palette.h"
#include "core/TextImageCache.h"
#include "core/TextWidth.h"

#include <algorithm>

namespace {

// Bytes of the UTF-8 character that starts with `lead`; a stray continuation
// byte or an invalid lead counts as one byte.
size_t charLength(unsigned char lead) {
    // Lead bytes of the form 110xxxxx, 1110xxxx and 11110xxx begin 2-, 3- and 4-byte sequences.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

int textWidth(TTF_Font* font, const std::string& text) {
    return text.empty() ? 0 : TextWidth::of(font, text);
}

}  // namespace

MnemonicText parseMnemonic(std::string_view text) {
    MnemonicText out;
    out.display.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            // A whole character is copied, clamped to the bytes left, so a sequence cut off at the
            // end cannot read past the text.
            const size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
            out.display.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (i + 1 >= text.size()) break;  // a trailing '&' marks nothing
        // "&&" yields a literal '&' and marks nothing.
        if (text[i + 1] == '&') {
            out.display += '&';
            i += 2;
            continue;
        }
        const size_t start = i + 1;
        const size_t n = std::min(charLength(static_cast<unsigned char>(text[start])), text.size() - start);
        // A later mark replaces an earlier one: "&a&b" gives display "ab" with the mark at offset
        // 1, length 1.
        out.offset = static_cast<int>(out.display.size());
        out.length = static_cast<int>(n);
        out.display.append(text.substr(start, n));
        i = start + n;
    }
    return out;
}

void drawMnemonicText(SDL_Renderer* r, TTF_Font* font, const MnemonicText& text, int textX, int bandY,
                      int bandH, SDL_Color colour) {
    // Nothing is drawn without a renderer, a font or any text.
    if (!r || !font || text.display.empty()) return;
    TextImage image = cachedText(r, font, text.display, colour);
    if (!image) return;
    const int textH = image.h;
    // Centres the rendered text in the band: a 25 px band and 15 px text give textY = bandY + 5.
    const int textY = bandY + (bandH - textH) / 2;
    blit(r, image, textX, textY);
    // The bounds check keeps both substr calls inside display.
    if (text.hasMnemonic() && static_cast<size_t>(text.offset + text.length) <= text.display.size()) {
        const int before = textWidth(font, text.display.substr(0, text.offset));
        const int width = textWidth(font, text.display.substr(text.offset, text.length));
        if (width > 0) {
            const int ux = textX + before;
            // The underline sits two pixels above the text image's bottom and is black whatever
            // the text colour.
            const int uy = textY + textH - 2;
            Palette::setDrawColour(r, Palette::Black);
            SDL_RenderDrawLine(r, ux, uy, ux + width - 1, uy);
        }
    }
}
