#include "controls/GuiLabel.h"

#include "core/Palette.h"
#include "core/TextImageCache.h"
#include "core/TextWidth.h"

#include <algorithm>

namespace {

const char* const kEllipsis = "\xE2\x80\xA6";  // U+2026

bool fits(TTF_Font* font, const std::string& s, int width) {
    int tw = 0, th = 0;
    return TextWidth::measure(font, s, tw, th) && tw <= width;
}

bool startsCharacter(const std::string& s, size_t i) {
    return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

size_t skipBlanks(const std::string& s, size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

size_t trimBlanks(const std::string& s, size_t begin, size_t end) {
    while (end > begin && s[end - 1] == ' ') --end;
    return end;
}

// The end of the longest start of s[begin, end) that is whole characters
// and fits with `suffix` behind it; `begin` when none does. A binary search
// over the bytes, each cut moved back to a character's start: a few
// measurements even for a long text.
size_t longestFitting(TTF_Font* font, const std::string& s, size_t begin, size_t end, const std::string& suffix,
                      int width) {
    auto boundaryAt = [&](size_t k) {
        while (k > begin && !startsCharacter(s, k)) --k;
        return k;
    };
    size_t low = begin, high = end;  // the cut at low fits
    while (low < high) {
        const size_t mid = low + (high - low + 1) / 2;
        if (fits(font, s.substr(begin, boundaryAt(mid) - begin) + suffix, width))
            low = mid;
        else
            high = mid - 1;
    }
    return boundaryAt(low);
}

}  // namespace

GuiLabel::GuiLabel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
                   const std::string& text, TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, w, h, colour),
      text(text),
      font(font),
      colour(colour),
      flags(static_cast<uint32_t>(flags)) {}

const std::string& GuiLabel::displayText() {
    if (!(flags & Elide) || !font) return text;
    if (cacheWidth == w && cacheSource == text) return cacheDisplay;

    cacheSource = text;
    cacheWidth = w;
    cacheDisplay = text;
    if (fits(font, text, w)) return cacheDisplay;

    cacheDisplay = kEllipsis;  // when not even the last character fits
    // The longest tail that fits wins; tails start on a character boundary.
    const size_t len = text.size();
    size_t cut = 0;
    for (size_t i = 1; i < len; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (fits(font, kEllipsis + text.substr(i), w)) {
            cut = i;
            break;
        }
    }
    if (cut == 0) return cacheDisplay;

    // Rather start at a path separator, so "…\dir\file" shows whole names.
    const size_t sep = text.find_first_of("/\\", cut);
    if (sep != std::string::npos && sep + 1 < len) cut = sep;
    cacheDisplay = kEllipsis + text.substr(cut);
    return cacheDisplay;
}

const std::vector<std::string>& GuiLabel::displayLines() {
    if (flags & Wrap) {
        if (linesSource != text || linesWidth != w || linesHeight != h || linesFont != font) wrapLines();
        return lines;
    }
    lines.clear();
    linesSource.clear();
    linesWidth = -1;
    if (!displayText().empty()) lines.push_back(displayText());
    return lines;
}

void GuiLabel::wrapLines() {
    linesSource = text;
    linesWidth = w;
    linesHeight = h;
    linesFont = font;
    lines.clear();
    if (text.empty()) return;
    if (!font) {
        lines.push_back(text);
        return;
    }
    const int skip = std::max(1, TTF_FontLineSkip(font));
    const size_t room = size_t(std::max(1, (h - TTF_FontHeight(font)) / skip + 1));
    const size_t n = text.size();

    size_t start = skipBlanks(text, 0);
    while (start < n) {
        if (lines.size() + 1 == room) {
            // The last line that fits takes the rest, shortened at its end.
            const size_t end = trimBlanks(text, start, n);
            if (fits(font, text.substr(start, end - start), w)) {
                lines.push_back(text.substr(start, end - start));
            } else {
                const size_t cut = trimBlanks(text, start, longestFitting(font, text, start, end, kEllipsis, w));
                lines.push_back(text.substr(start, cut - start) + kEllipsis);
            }
            return;
        }
        // Whole words while they fit.
        size_t end = start;
        size_t next = start;
        while (next < n) {
            size_t wordEnd = text.find(' ', next);
            if (wordEnd == std::string::npos) wordEnd = n;
            if (!fits(font, text.substr(start, wordEnd - start), w)) break;
            end = wordEnd;
            next = skipBlanks(text, wordEnd);
        }
        if (end == start) {
            // A word wider than the label: as much of it as fits, ending
            // after a '/' where there is one, and at least one character.
            size_t wordEnd = text.find(' ', start);
            if (wordEnd == std::string::npos) wordEnd = n;
            end = longestFitting(font, text, start, wordEnd, "", w);
            const size_t slash = text.rfind('/', end == start ? start : end - 1);
            if (slash != std::string::npos && slash >= start && slash + 1 < end) end = slash + 1;
            if (end == start) {
                end = start + 1;
                while (!startsCharacter(text, end)) ++end;
            }
        }
        lines.push_back(text.substr(start, end - start));
        start = skipBlanks(text, end);
    }
}

bool GuiLabel::getValue(std::string& out) {
    out = text;
    return true;
}

bool GuiLabel::setValue(const std::string& value) {
    text = value;
    invalidate();
    return true;
}

const char* GuiLabel::className() { return "GuiLabel"; }

void GuiLabel::handleEvent(GuiEvent&) {}

void GuiLabel::draw(SDL_Renderer* r) {
    const SDL_Color ink = (flags & TextInColour) ? colour : Palette::Black;
    if (!(flags & Wrap)) {
        TextImage image = cachedText(r, font, displayText(), ink);
        if (!image) return;
        const int tx = (flags & AlignLeft) ? x : x + (w - image.w) / 2;
        blit(r, image, tx, y + (h - image.h) / 2);
        return;
    }
    if (!font) return;
    const std::vector<std::string>& shown = displayLines();
    const int skip = std::max(1, TTF_FontLineSkip(font));
    const int total = TTF_FontHeight(font) + skip * (int(shown.size()) - 1);
    int ly = y + (h - total) / 2;
    for (const std::string& line : shown) {
        if (TextImage image = cachedText(r, font, line, ink)) {
            const int tx = (flags & AlignLeft) ? x : x + (w - image.w) / 2;
            blit(r, image, tx, ly);
        }
        ly += skip;
    }
}
