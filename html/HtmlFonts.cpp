/*
 * Opens fonts lazily through the supplied opener, one per size index and bold/italic variant, and
 * measures text as a width, a height and the pixel offset of each code-point boundary. font()
 * opens each size and variant at most once and switches the shared font's underline bit per call.
 * measure() caches results for texts up to ShapedLimit bytes, keyed by size, style bits and text,
 * and empties the whole cache once CacheLimit entries are held. compute() sums glyph advances and
 * kerning in one pass and, for short texts, rescales the boundaries to the shaper's width.
 */
#include "html/HtmlFonts.h"

#include "core/TextWidth.h"
#include "html/HtmlText.h"

#include <algorithm>
#include <cstdint>

HtmlFonts::HtmlFonts(Opener opener) : opener(std::move(opener)) {}

HtmlFonts::~HtmlFonts() {
    for (auto& size : fonts)
        for (TTF_Font*& f : size) {
            if (f) TTF_CloseFont(f);
            f = nullptr;
        }
}

TTF_Font* HtmlFonts::font(int sizeIndex, int style) {
    if (sizeIndex < 0 || sizeIndex >= SizeCount) return nullptr;
    const int variant = style & (TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
    TTF_Font*& f = fonts[size_t(sizeIndex)][size_t(variant)];
    // The tried flag keeps a size and variant whose opener returned null from being opened again;
    // later calls return nullptr at once.
    if (!f && !tried[size_t(sizeIndex)][size_t(variant)]) {
        tried[size_t(sizeIndex)][size_t(variant)] = true;
        f = opener ? opener(Sizes[size_t(sizeIndex)]) : nullptr;
        if (f) TTF_SetFontStyle(f, variant);
    }
    if (!f) return nullptr;
    const int wanted = style & (TTF_STYLE_BOLD | TTF_STYLE_ITALIC | TTF_STYLE_UNDERLINE);
    if (TTF_GetFontStyle(f) != wanted) TTF_SetFontStyle(f, wanted);  // only the underline differs
    return f;
}

HtmlFonts::Measure HtmlFonts::measure(int sizeIndex, int style, std::string_view text) {
    TTF_Font* f = font(sizeIndex, style);
    // With no font the size is zero, but charX still holds one zero per code point plus one, so
    // callers can index boundaries as usual.
    if (!f) return Measure{0, 0, std::vector<int>(HtmlText::length(text) + 1, 0)};
    // The key keeps the bold, italic and underline bits (1, 2 and 4), so an underlined word is
    // cached apart from the same word in plain text.
    const int key = style & 7;
    auto& map = cache[size_t(sizeIndex)][size_t(key)];
    const std::string textKey(text);
    if (auto hit = map.find(textKey); hit != map.end()) return hit->second;
    Measure m = compute(f, text);
    if (text.size() <= ShapedLimit) {  // long texts would fill the cache with one entry
        // Reaching CacheLimit empties every map at once rather than evicting single entries.
        if (cached >= CacheLimit) clearCache();
        map.emplace(textKey, m);
        ++cached;
    }
    return m;
}

int HtmlFonts::width(int sizeIndex, int style, std::string_view text) {
    TTF_Font* f = font(sizeIndex, style);
    if (!f || text.empty()) return 0;
    // Short texts take the shaper's width; longer ones take the sum of advances from compute().
    if (text.size() <= ShapedLimit) {
        return std::max(0, TextWidth::of(f, std::string(text)));
    }
    return compute(f, text).w;
}

void HtmlFonts::clearCache() {
    for (auto& size : cache)
        for (auto& map : size) map.clear();
    cached = 0;
}

HtmlFonts::Measure HtmlFonts::compute(TTF_Font* f, std::string_view text) const {
    Measure m;
    // Boundary offsets from glyph advances and kerning: one pass, however
    // long the text. Measuring every prefix with the shaper would be
    // quadratic in the length of a word.
    m.charX.reserve(text.size() + 1);
    m.charX.push_back(0);
    int64_t pen = 0;
    uint32_t previous = 0;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t cp = 0;
        pos = HtmlText::next(text, pos, cp);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // A code point without glyph metrics advances the pen by 0.
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        if (previous) pen += TTF_GetFontKerningSizeGlyphs32(f, previous, cp);
        // The pen never drops below 0 under negative kerning, and stored boundaries stop at
        // INT32_MAX.
        pen = std::max<int64_t>(0, pen + advance);
        previous = cp;
        m.charX.push_back(int(std::min<int64_t>(pen, INT32_MAX)));
    }
    m.h = TTF_FontHeight(f);
    m.w = m.charX.back();
    if (!text.empty() && text.size() <= ShapedLimit) {
        // The width is what the shaper gives for the whole text; the
        // boundaries are scaled to end exactly there.
        int w = 0, h = 0;
        if (TextWidth::measure(f, std::string(text), w, h)) {
            const int advances = m.charX.back();
            m.w = std::max(0, w);
            m.h = h;
            for (int& cx : m.charX)
                cx = advances > 0 ? int((int64_t(cx) * m.w + advances / 2) / advances) : 0;
            m.charX.back() = m.w;
            for (size_t i = 1; i < m.charX.size(); ++i) m.charX[i] = std::max(m.charX[i], m.charX[i - 1]);
        }
    }
    return m;
}
