/*
 * Shows an HTML document in a scrollable box, with mouse selection, Ctrl+C copying and clickable
 * links. setHtml parses the text into blocks. relayout lays the blocks out at the box width minus
 * the scroll bar and records that width in laidOutWidth; draw, layout, handlePress and the script
 * queries all redo the layout when w has changed since then. Drawing goes through a strip cache
 * tied to one renderer. Each picture is decoded once to learn its size, then held at its shown
 * size only while it is in view. Selection and link positions are layout indices, so every
 * relayout clears them.
 */
#include "html/GuiHtmlBox.h"

#include "core/ClipScope.h"
#include "core/Geometry.h"
#include "core/GuiEngine.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/ValueText.h"
#include "html/HtmlBlock.h"
#include "html/HtmlFonts.h"
#include "html/HtmlLayout.h"
#include "html/HtmlPageCache.h"
#include "html/HtmlParser.h"
#include "html/HtmlPictureLoader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

// The constructor binds blocks and page to members of this object, so doc must be built before
// those references.
struct GuiHtmlBox::Document {
    Document() : fonts(&GuiEngine::loadFont) {}

    // A picture's natural size, known from laying it out; the pixels are
    // only held at the shown size while the picture is in view.
    struct Picture {
        int w = 0, h = 0;
        // Stays false when decoding failed; such a picture keeps a 0 x 0 size and is never drawn.
        bool loaded = false;
        // Owned. It is freed on a size change, when the picture scrolls out of view, and when the
        // document is replaced or destroyed.
        SDL_Surface* shown = nullptr;
    };
    bool pictureSize(const std::string& src, int& pw, int& ph);
    SDL_Surface* shownPicture(const HtmlLayout::Image& image);
    // Frees the shown pixels of the pictures outside [viewTop, viewBottom).
    void dropPicturesOutside(int viewTop, int viewBottom);
    void dropPictures();

    std::vector<HtmlBlock> blocks;
    HtmlLayout page;
    HtmlLayout::Position selAnchor, selEnd;
    HtmlFonts fonts;
    HtmlPageCache pageCache;
    // Keyed by src, so a picture used several times is decoded once for its size and shares one
    // shown surface.
    std::unordered_map<std::string, Picture> pictures;
};

GuiHtmlBox::GuiHtmlBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                       SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, w, h, background),
      doc(std::make_unique<Document>()),
      blocks(doc->blocks),
      page(doc->page),
      pageRenderer(renderer),
      background(background) {}

GuiHtmlBox::~GuiHtmlBox() {
    // Strips go to the renderer's graveyard: it may still have copies of
    // them queued. Fonts close with the document.
    doc->pageCache.release();
    doc->dropPictures();
}

bool GuiHtmlBox::isScrollable() { return true; }
bool GuiHtmlBox::isCacheable() { return false; }
const char* GuiHtmlBox::className() { return "GuiHtmlBox"; }

// ---------------------------------------------------------------------------
// Document

void GuiHtmlBox::setHtml(const std::string& html) {
    // Old pictures are dropped before relayout, so sizes are looked up afresh for the new
    // document.
    blocks = HtmlParser::parse(html);
    doc->dropPictures();
    relayout();
    // The scroll offset is reset after relayout, and updateBar then places the bar for the new
    // height.
    scrollY = 0;
    updateBar();
    invalidate();
}

int GuiHtmlBox::docHeight() const { return page.docHeight; }
size_t GuiHtmlBox::cachedStrips() const { return doc->pageCache.stripCount(); }
size_t GuiHtmlBox::cachedTextures() const { return doc->pageCache.textureCount(); }

void GuiHtmlBox::relayout() {
    // Positions index items of the old layout, so any selection must go.
    doc->selAnchor = doc->selEnd = HtmlLayout::Position{};
    selecting = false;
    Document& d = *doc;
    // Text is laid out beside the scroll bar, never under it, with a width of at least 1.
    page.run(blocks, std::max(1, w - BarThickness), d.fonts,
             [&d](const std::string& src, int& pw, int& ph) { return d.pictureSize(src, pw, ph); });
    // Strips cached from the old layout would show stale content.
    d.pageCache.clear();
    laidOutWidth = w;
}

void GuiHtmlBox::updateBar() {
    // Only the vertical extent counts here, since the horizontal document size is given as 0.
    // barPlacedAt lets draw re-place the bar only when the box has moved or resized.
    scroll.chooseBars(0, docHeight(), w, h);
    scroll.clampOffsets(0, ScrollView::largestOffset(docHeight(), h));
    scroll.placeBars(rect(), 0, docHeight());
    barPlacedAt = rect();
}

void GuiHtmlBox::layout() {
    if (laidOutWidth != w) relayout();
    updateBar();
}

// ---------------------------------------------------------------------------
// Pictures

bool GuiHtmlBox::Document::pictureSize(const std::string& src, int& pw, int& ph) {
    auto found = pictures.find(src);
    if (found == pictures.end()) {
        // Only the size is kept: the pixels are loaded again, at the shown
        // size, when the picture comes into view.
        Picture picture;
        if (SDL_Surface* decoded = HtmlPictureLoader::load(src)) {
            picture.loaded = true;
            picture.w = decoded->w;
            picture.h = decoded->h;
            SDL_FreeSurface(decoded);
        }
        // A failed decode is stored too, so it is not retried on every relayout.
        found = pictures.emplace(src, picture).first;
    }
    pw = found->second.w;
    ph = found->second.h;
    return found->second.loaded;
}

SDL_Surface* GuiHtmlBox::Document::shownPicture(const HtmlLayout::Image& image) {
    auto found = pictures.find(image.src);
    if (found == pictures.end() || !found->second.loaded) return nullptr;
    Picture& p = found->second;
    // A relayout at a new width can change the shown size; the old pixels are then freed and the
    // picture is loaded again at the new size.
    if (p.shown && (p.shown->w != image.w || p.shown->h != image.h)) {
        SDL_FreeSurface(p.shown);
        p.shown = nullptr;
    }
    if (!p.shown) p.shown = HtmlPictureLoader::loadShown(image.src, image.w, image.h);
    return p.shown;
}

void GuiHtmlBox::Document::dropPicturesOutside(int viewTop, int viewBottom) {
    if (pictures.empty()) return;
    // imagesIn gives a half-open index range. A picture is kept when any image in that range uses
    // its src.
    auto [first, last] = page.imagesIn(viewTop, viewBottom);
    for (auto& [src, p] : pictures) {
        if (!p.shown) continue;
        bool inView = false;
        for (size_t i = first; i < last && !inView; ++i) inView = page.images[i].src == src;
        if (!inView) {
            SDL_FreeSurface(p.shown);
            p.shown = nullptr;
        }
    }
}

void GuiHtmlBox::Document::dropPictures() {
    // SDL_FreeSurface does nothing for null, so pictures never shown need no check.
    for (auto& [src, p] : pictures) SDL_FreeSurface(p.shown);
    pictures.clear();
}

// ---------------------------------------------------------------------------
// Drawing

void GuiHtmlBox::draw(SDL_Renderer* r) {
    if (!r) return;
    // Cached strips belong to the old renderer, so they are released before drawing with the new
    // one.
    if (r != pageRenderer) {
        doc->pageCache.release();
        pageRenderer = r;
    }
    if (laidOutWidth != w) {
        relayout();
        updateBar();
    } else if (!Geometry::sameRect(barPlacedAt, rect())) {
        updateBar();
    }

    const SDL_Rect all = rect();
    Palette::setDrawColour(r, background);
    Painter::fillRect(r, &all);

    // Keep a clip the caller set (a scrolled container) and narrow it.
    if (ClipScope clip(r); clip.narrow(all)) {
        // The visible document height: for docHeight 500, scrollY 420 and h 200 it is min(200, 80)
        // = 80.
        const int shown = std::min(h, docHeight() - scrollY);
        Document& d = *doc;
        d.pageCache.draw(r, page, d.fonts, background, std::max(1, w), scrollY, shown, x, y,
                         [&d](const HtmlLayout::Image& image) { return d.shownPicture(image); });
        // Computed in 64 bits and clamped, so scrollY + h cannot overflow int.
        const int viewBottom = Geometry::clampToInt(int64_t(scrollY) + h);
        // This runs after the cache has drawn, so pixels are held only for pictures in the visible
        // band.
        d.dropPicturesOutside(scrollY, viewBottom);
        drawSelection(r, scrollY, viewBottom);
    }
    scroll.draw(r);
}

void GuiHtmlBox::drawSelection(SDL_Renderer* r, int viewTop, int viewBottom) {
    if (!hasSelection()) return;
    HtmlLayout::Position a = doc->selAnchor, b = doc->selEnd;
    // Dragging upward leaves the end before the anchor; swapping puts them back in document order.
    if (b < a) std::swap(a, b);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Palette::setDrawColour(r, SelectionColour);
    auto [firstLine, lastLine] = page.linesIn(viewTop, viewBottom);
    for (size_t l = firstLine; l < lastLine; ++l) {
        const HtmlLayout::Line& line = page.lines[l];
        // Skips lines whose item range [itemBegin, itemEnd) lies wholly outside the items a
        // through b.
        if (line.itemEnd <= size_t(a.item) || line.itemBegin > size_t(b.item)) continue;
        const size_t from = std::max(line.itemBegin, size_t(a.item));
        const size_t to = std::min(line.itemEnd, size_t(b.item) + 1);
        for (size_t i = from; i < to; ++i) {
            const HtmlLayout::TextItem& item = page.textItems[i];
            // charX holds the x of each character boundary, so its last index is the word's end.
            // For example, with charX {0,7,14,20}, a.ch 1 and b in a later item: c0 = 1, c1 = 3,
            // and the band runs from x 7 with width 13.
            const int last = int(item.charX.size()) - 1;
            const int c0 = std::clamp(int(i) == a.item ? a.ch : 0, 0, last);
            const int c1 = std::clamp(int(i) == b.item ? b.ch : last, 0, last);
            const int width = item.charX[size_t(c1)] - item.charX[size_t(c0)];
            // An empty stretch, such as the anchor at a word's end, draws nothing.
            if (width <= 0) continue;
            const SDL_Rect band{x + item.x + item.charX[size_t(c0)], y + item.y - scrollY, width, item.h};
            Painter::fillRect(r, &band);
        }
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

// ---------------------------------------------------------------------------
// Selection and input

namespace {

// Word and boundary nearest to a window point.
HtmlLayout::Position positionAt(const GuiHtmlBox& box, int wx, int wy) {
    // Converts window coordinates to document coordinates; the y value adds the scroll offset and
    // is clamped to int.
    return box.page.positionAt(wx - box.x, Geometry::clampToInt(int64_t(wy) - box.y + box.scrollY));
}

}  // namespace

bool GuiHtmlBox::hasSelection() const {
    // A click without a drag leaves anchor equal to end, which counts as no selection.
    return doc->selAnchor.item >= 0 && doc->selEnd.item >= 0 && !(doc->selAnchor == doc->selEnd);
}

std::string GuiHtmlBox::selectedText() const {
    if (!hasSelection()) return {};
    return page.text(doc->selAnchor, doc->selEnd);
}

void GuiHtmlBox::handleEvent(GuiEvent& ev) {
    // Only raw SDL events are handled.
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Any press gives focus, which Ctrl+C requires.
        hasFocus = true;
        handlePress(e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        // Dragging the scroll bar takes precedence over extending the selection.
        if (scroll.drag(e.motion.x, e.motion.y, 0, docHeight(), w, h)) {
            updateBar();
            invalidate();
        } else if (selecting) {
            const HtmlLayout::Position end = positionAt(*this, e.motion.x, e.motion.y);
            if (!(end == doc->selEnd)) {
                doc->selEnd = end;
                invalidate();
            }
        }
        break;
    case SDL_MOUSEBUTTONUP: {
        scroll.release();
        if (!selecting) break;
        selecting = false;
        const int64_t dx = int64_t(e.button.x) - pressX, dy = int64_t(e.button.y) - pressY;
        // The squared distance must be under 10: a move of dx 3, dy 0 gives 9 and opens the link,
        // while dx 3, dy 1 gives 10 and does not.
        if (dx * dx + dy * dy < 10 && !pressedHref.empty()) {
            const std::string href = pressedHref;  // the callback may replace the document
            if (onLinkClicked) onLinkClicked(href);
            linkClicked.emit(href);
        }
        break;
    }
    case SDL_KEYDOWN:
        if ((e.key.keysym.mod & KMOD_CTRL) && e.key.keysym.sym == SDLK_c && hasFocus && hasSelection())
            SDL_SetClipboardText(selectedText().c_str());
        break;
    case SDL_MOUSEWHEEL:
        scroll.wheel(e.wheel, WheelStep, 0, false);
        updateBar();
        invalidate();
        break;
    default: break;
    }
}

void GuiHtmlBox::handlePress(int mx, int my) {
    // A press may come after a resize before any draw, so the layout and bar are brought up to
    // date first.
    if (laidOutWidth != w) relayout();
    if (!Geometry::sameRect(barPlacedAt, rect()) || laidOutWidth != w) updateBar();
    bool paged = false;
    // A press on the bar is consumed. A page jump moves by h - 20, but never by less than 1.
    if (scroll.press(mx, my, 0, std::max(1, h - 20), paged)) {
        if (paged) {
            updateBar();
            invalidate();
        }
        return;
    }
    pressX = mx;
    pressY = my;
    pressedHref.clear();
    if (contains(mx, my)) {
        // The link is remembered at press time and acted on only at release, in handleEvent.
        const int link = page.linkAt(mx - x, Geometry::clampToInt(int64_t(my) - y + scrollY));
        if (link >= 0) pressedHref = page.linkRects[size_t(link)].href.str();
    }
    // The anchor and end start at the same point, so a plain click leaves no selection.
    doc->selAnchor = doc->selEnd = positionAt(*this, mx, my);
    selecting = true;
    invalidate();
}

// ---------------------------------------------------------------------------
// Values for scripts

bool GuiHtmlBox::parseItem(const std::string& item, std::string& kind, size_t& index) const {
    // Accepts both "name.word.3" and "word.3". The box name is stripped only when a dot follows
    // it.
    std::string_view rest = item;
    if (!name.empty() && rest.size() > name.size() && rest.substr(0, name.size()) == name &&
        rest[name.size()] == '.')
        rest.remove_prefix(name.size() + 1);
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos) return false;
    kind = std::string(rest.substr(0, dot));
    double number = 0;
    // The index must be a non-negative whole number: "word.2.5" and "link.-1" are rejected.
    if (!parseNumber(std::string(rest.substr(dot + 1)), number) || number < 0 || number != double(int64_t(number)))
        return false;
    index = size_t(number);
    // Any kind other than word or link fails, even with a valid index.
    return kind == "word" || kind == "link";
}

bool GuiHtmlBox::itemAt(int px, int py, std::string& item) {
    // Links only: a word is reached again by the link it belongs to, if any.
    if (name.empty() || !contains(px, py)) return false;
    if (laidOutWidth != w) relayout();
    // The first link rectangle containing the point wins. Layout coordinates are shifted by the
    // box position and the scroll offset.
    for (size_t i = 0; i < page.linkRects.size(); ++i) {
        const HtmlLayout::Link& link = page.linkRects[i];
        const int64_t top = int64_t(y) + link.y - scrollY;
        if (px >= x + link.x && px < x + link.x + link.w && py >= top && py < top + link.h) {
            item = name + ".link." + std::to_string(i);
            return true;
        }
    }
    return false;
}

bool GuiHtmlBox::itemRect(const std::string& item, SDL_Rect& out) {
    std::string kind;
    size_t index = 0;
    if (!parseItem(item, kind, index)) return false;
    if (laidOutWidth != w) relayout();
    int bx, by, bw, bh;
    if (kind == "word") {
        if (index >= page.textItems.size()) return false;
        const HtmlLayout::TextItem& it = page.textItems[index];
        bx = it.x, by = it.y, bw = it.w, bh = it.h;
    } else {
        if (index >= page.linkRects.size()) return false;
        const HtmlLayout::Link& link = page.linkRects[index];
        bx = link.x, by = link.y, bw = link.w, bh = link.h;
    }
    // Only y is clamped; it is the coordinate that subtracts the scroll offset.
    out = SDL_Rect{x + bx, Geometry::clampToInt(int64_t(y) + by - scrollY), bw, bh};
    return true;
}

bool GuiHtmlBox::getValue(std::string& out) {
    // The value is empty when nothing is selected, and the call always succeeds.
    out = selectedText();
    return true;
}

bool GuiHtmlBox::getItemValue(const std::string& item, std::string& out) {
    if (laidOutWidth != w) relayout();
    // "scroll" and "height" are matched as plain names, without the box-name prefix.
    if (item == "scroll") {
        out = std::to_string(scrollY);
        return true;
    }
    if (item == "height") {
        out = std::to_string(docHeight());
        return true;
    }
    std::string kind;
    size_t index = 0;
    if (!parseItem(item, kind, index)) return false;
    if (kind == "word") {
        if (index >= page.textItems.size()) return false;
        out = page.textItems[index].text;
    } else {
        if (index >= page.linkRects.size()) return false;
        out = page.linkRects[index].href.str();
    }
    return true;
}
