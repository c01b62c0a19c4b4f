// libFuzzer target for the HTML layout (built by scripts/fuzz.sh): parses
// the input, lays it out at a width taken from its first byte and asks the
// layout for positions, links and text. Pictures get sizes derived from
// their source, so no picture decoder runs here.
//
// The font is TARVEXKIT_FONT, else Debian's Vera.ttf, else build/data/fonts.

#include "html/HtmlFonts.h"
#include "html/HtmlLayout.h"
#include "html/HtmlParser.h"

#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Traps rather than using assert, so a failed check stops the input even when NDEBUG is set, and
// libFuzzer reports it as a crash.
void require(bool condition) {
    if (!condition) __builtin_trap();
}

TTF_Font* openFont(int px) {
    // The environment variable comes first and is skipped when it is unset (null); after that the
    // two fixed paths are tried. If none opens, the result is null.
    for (const char* path : {static_cast<const char*>(std::getenv("TARVEXKIT_FONT")), "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf",
                             "build/data/fonts/Vera.ttf"}) {
        if (!path) continue;
        if (TTF_Font* f = TTF_OpenFont(path, px)) return f;
    }
    return nullptr;
}

HtmlFonts& fonts() {
    // Built once per process and never freed, so fonts outlive single inputs. The font(0, 0) check
    // makes a missing font trap on the first input instead of passing layouts with no font.
    static HtmlFonts* set = [] {
        require(TTF_Init() == 0);
        auto* s = new HtmlFonts(&openFont);
        require(s->font(0, 0) != nullptr);
        return s;
    }();
    return *set;
}

// Lines must run top to bottom without overlap and split textItems into consecutive ranges that
// contain their items. Each item needs text, charX running from 0 to w without going down, and a
// link index below the link count. Frames must be ordered with their border rects inside them.
// List markers must go strictly down, and images must be stacked without overlap.
void checkLayout(const HtmlLayout& layout) {
    require(layout.docHeight >= 1);
    // INT32_MIN lets the first line and frame pass the ordering check.
    int previousBottom = INT32_MIN;
    size_t nextItem = 0;
    for (const HtmlLayout::Line& line : layout.lines) {
        require(line.top < line.bottom);
        require(line.top >= previousBottom);  // top to bottom, no overlap
        previousBottom = line.bottom;
        require(line.itemBegin == nextItem);
        require(line.itemEnd >= line.itemBegin && line.itemEnd <= layout.textItems.size());
        nextItem = line.itemEnd;
        for (size_t i = line.itemBegin; i < line.itemEnd; ++i) {
            const HtmlLayout::TextItem& item = layout.textItems[i];
            require(item.y >= line.top && item.y + item.h <= line.bottom);
        }
    }
    require(nextItem == layout.textItems.size());  // every word belongs to a line
    for (const HtmlLayout::TextItem& item : layout.textItems) {
        require(!item.text.empty());
        require(!item.charX.empty() && item.charX.front() == 0 && item.charX.back() == item.w);
        for (size_t i = 1; i < item.charX.size(); ++i) require(item.charX[i - 1] <= item.charX[i]);
        require(item.link < int(layout.linkRects.size()));
    }
    int previousFrameBottom = INT32_MIN;
    for (const HtmlLayout::Frame& frame : layout.frames) {
        require(frame.top < frame.bottom && frame.top >= previousFrameBottom);  // top to bottom, no overlap
        previousFrameBottom = frame.bottom;
        require(frame.borderBegin < frame.borderEnd && frame.borderEnd <= layout.borderRects.size());
        for (size_t b = frame.borderBegin; b < frame.borderEnd; ++b)
            require(layout.borderRects[b].y >= frame.top &&
                    int64_t(layout.borderRects[b].y) + layout.borderRects[b].h <= frame.bottom);
    }
    for (size_t i = 1; i < layout.listMarkers.size(); ++i) require(layout.listMarkers[i - 1].y < layout.listMarkers[i].y);
    for (size_t i = 1; i < layout.images.size(); ++i)
        require(layout.images[i - 1].y + layout.images[i - 1].h <= layout.images[i].y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks widths from 1 to 766 in steps of 3: 0 gives 1 and 255 gives 766.
    const int width = 1 + data[0] * 3;
    const std::string_view html(reinterpret_cast<const char*>(data + 1), size - 1);
    HtmlLayout layout;
    // Sizes come from the length of src, so a 10-byte source is 70 by 130. The modulo keeps sizes
    // under 2000 by 900, zero included, and an empty source reports no picture.
    layout.run(HtmlParser::parse(html), width, fonts(), [](const std::string& src, int& w, int& h) {
        if (src.empty()) return false;
        w = int(src.size() * 7 % 2000);
        h = int(src.size() * 13 % 900);
        return true;
    });
    checkLayout(layout);
    // Points before the start, at the origin, in the middle and past the end.
    const int points[][2] = {{-5, -5}, {0, 0}, {width / 2, layout.docHeight / 2}, {width + 40, layout.docHeight + 9}};
    HtmlLayout::Position a, b;
    for (const auto& p : points) {
        const HtmlLayout::Position at = layout.positionAt(p[0], p[1]);
        require((at.item < 0) == layout.textItems.empty());
        if (at.item >= 0) require(at.ch >= 0 && size_t(at.ch) < layout.textItems[size_t(at.item)].charX.size());
        const int link = layout.linkAt(p[0], p[1]);
        require(link >= -1 && link < int(layout.linkRects.size()));
        // b holds the previous point, so text() gets each consecutive pair, the first with a
        // default Position.
        b = a;
        a = at;
        layout.text(a, b);
    }
    layout.text(layout.positionAt(0, 0), layout.positionAt(width, layout.docHeight));
    // Asks for a window of lines starting a third of the way down the document.
    auto [first, last] = layout.linesIn(layout.docHeight / 3, layout.docHeight / 3 + 259);
    require(first <= last && last <= layout.lines.size());
    fonts().clearCache();
    return 0;
}
