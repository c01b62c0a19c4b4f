/*
 * Lays out a row of menu titles from their measured text, draws them with the open one
 * highlighted, and shows each title's drop-down as a pop-up on the bar's window. layout() fills
 * every Title's offset and width, which entryAt(), itemRect() and draw() then read, so it runs
 * after each append and each window resize. openEntry() is the one path that shows a drop-down: it
 * closes the window's other pop-ups, records openIndex and hands the menu to the window. The next,
 * previous, by-text and pointer-switch routes all end in openEntry(), and resetOpenMenu() sets
 * openIndex back to -1.
 */
#include "menus/GuiMenuBar.h"

#include "core/TraceOutput.h"

#include "core/GuiWindow.h"
#include "core/ItemIndex.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextWidth.h"
#include "menus/GuiMenu.h"
#include "menus/MnemonicText.h"

#include <algorithm>
#include <cstdio>

namespace {

// Each cell is the title's text width plus this, so text drawn kTextInset in from the cell's left
// edge has equal room on both sides; a title 40 px wide gets a 64 px cell.
constexpr int kCellPadding = 24;  // twice the text inset
constexpr int kTextInset = 12;

}  // namespace

// The base gets -1 for position and size; the bar then sets 0,0 and 100x25 itself, and layout()
// later replaces the width with the parent's.
GuiMenuBar::GuiMenuBar(GuiObject* parent, int id, SDL_Color colour, std::string caption, TTF_Font* font)
    : GuiObject(parent, id, -1, -1, -1, -1, colour), caption(std::move(caption)), font(font), colour(colour) {
    x = 0;
    y = 0;
    w = 100;
    h = 25;
}

GuiMenuBar::~GuiMenuBar() {
    // Each distinct menu is collected once, since one menu may stand under several titles and must
    // not be deleted twice.
    std::vector<GuiMenu*> owned;
    for (const Title& t : titles)
        if (t.menu && std::find(owned.begin(), owned.end(), t.menu) == owned.end()) owned.push_back(t.menu);
    for (GuiMenu* m : owned) {
        // An open drop-down is one of the window's children, which the window
        // deletes itself; it is only compared here, as it may already be gone.
        if (window && std::find(window->children.begin(), window->children.end(), m) != window->children.end())
            continue;
        delete m;
    }
}

void GuiMenuBar::append(std::string text, GuiMenu* menu) {
    // Offsets start at 0 and layout() fills them at once, so the new title can be hit and drawn
    // right away.
    titles.push_back(Title{std::move(text), menu, 0, 0});
    layout();
}

void GuiMenuBar::layout() {
    // Without a parent the bar keeps its current width.
    if (parent) w = parent->w;
    int offset = 0;
    for (Title& t : titles) {
        const MnemonicText m = parseMnemonic(t.text);
        // Markup is stripped before measuring; an empty display skips the font call and leaves a
        // cell of just the padding, 24 px.
        const int tw = m.display.empty() ? 0 : TextWidth::of(font, m.display);
        // Cells follow one another with no gap: titles 40 and 50 px wide get offsets 0 and 64 and
        // widths 64 and 74.
        t.offset = offset;
        t.width = tw + kCellPadding;
        offset += t.width;
    }
    invalidate();
}

bool GuiMenuBar::openEntry(int index) {
    // Covers -1 from entryAt() on a miss, an index past the end, and a bar not yet placed in a
    // window or under a parent, since the drop-down is given the bar's parent.
    if (index < 0 || index >= static_cast<int>(titles.size()) || !parent || !window) return false;
    GuiMenu* menu = titles[static_cast<size_t>(index)].menu;
    if (!menu) return false;
    SDL_StopTextInput();
    GuiWindow* win = window;
    // With keep set, closing the drop-down detaches it instead of deleting it, so the bar can open
    // the same object again.
    menu->keep = true;
    menu->parent = parent;
    // The drop-down's left edge is the title cell's offset and its top lies just under the bar.
    menu->x = titles[static_cast<size_t>(index)].offset;
    menu->y = y + h;
    // Closing detaches the previous drop-down (and deletes its submenus).
    win->closeAllPopups(false);
    // openIndex is the title draw() highlights and the one openNextEntry() and openPreviousEntry()
    // step from.
    openIndex = index;
    invalidate();
    win->openPopup(menu);
    return true;
}

bool GuiMenuBar::openEntryByText(const std::string& text) {
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].text == text) return openEntry(static_cast<int>(i));
    return false;
}

bool GuiMenuBar::openNextEntry() {
    const int count = static_cast<int>(titles.size());
    if (count == 0) return false;
    // With nothing open it starts at the first title; otherwise it wraps, so from index 2 of 3
    // titles it opens (2+1)%3 = 0.
    return openEntry(openIndex < 0 ? 0 : (openIndex + 1) % count);
}

bool GuiMenuBar::openPreviousEntry() {
    const int count = static_cast<int>(titles.size());
    if (count == 0) return false;
    // Adding count before subtracting keeps the modulo non-negative: from index 0 of 3 it opens
    // (0+3-1)%3 = 2; with nothing open it opens the last title.
    return openEntry(openIndex < 0 ? count - 1 : (openIndex + count - 1) % count);
}

int GuiMenuBar::entryAt(int px, int py) const {
    // Only the bar's own band counts; px is compared with the bar-relative offsets as they are.
    if (py < y || py >= y + h) return -1;
    for (size_t i = 0; i < titles.size(); ++i)
        if (px >= titles[i].offset && px < titles[i].offset + titles[i].width) return static_cast<int>(i);
    return -1;
}

int GuiMenuBar::titleFor(const std::string& key) const {
    // ItemIndex::parse resolves the index forms against the title count; a non-negative result or
    // an empty key ends the search, and any other key is tried as a menu's name.
    const int index = ItemIndex::parse(key, int(titles.size()));
    if (index >= 0 || key.empty()) return index;
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].menu && titles[i].menu->name == key) return int(i);
    return -1;
}

bool GuiMenuBar::itemRect(const std::string& item, SDL_Rect& out) {
    if (item.empty()) return false;
    std::string key;
    // Only when keyOf() accepts the item under this bar's name is KEY resolved; otherwise index
    // stays -1 and the loop below tries the whole item as a menu name.
    int index = ItemIndex::keyOf(item, name, key) ? titleFor(key) : -1;
    // A menu's own name reaches its title too (but not an index alone).
    for (size_t i = 0; index < 0 && i < titles.size(); ++i)
        if (titles[i].menu && titles[i].menu->name == item) index = int(i);
    if (index < 0) return false;
    const Title& t = titles[size_t(index)];
    // x is the title's bar-relative offset; y and h are the bar's own band.
    out = SDL_Rect{t.offset, y, t.width, h};
    return true;
}

bool GuiMenuBar::getItemValue(const std::string& item, std::string& out) {
    const int index = titleFor(item);
    if (index < 0) return false;
    // The markup is removed, so a raw "&Datei" reads back as "Datei".
    out = parseMnemonic(titles[size_t(index)].text).display;
    return true;
}

bool GuiMenuBar::itemAt(int px, int py, std::string& item) {
    const int index = entryAt(px, py);
    // Titles without a menu, or whose menu has no name, report no item.
    if (index < 0 || !titles[size_t(index)].menu || titles[size_t(index)].menu->name.empty()) return false;
    item = titles[size_t(index)].menu->name;
    return true;
}

bool GuiMenuBar::isCacheable() { return true; }

const char* GuiMenuBar::className() { return "GuiMenuBar"; }

bool GuiMenuBar::hasOpenMenu() { return openIndex >= 0; }

bool GuiMenuBar::switchToTitleAt(int px, int py) {
    const int index = entryAt(px, py);
    // Pointing at the open title or at empty bar space changes nothing; only another title opens.
    if (index < 0 || index == openIndex) return false;
    return openEntry(index);
}

void GuiMenuBar::resetOpenMenu() {
    openIndex = -1;
    invalidate();
}

// The new sizes are not needed: layout() re-reads the parent's width.
void GuiMenuBar::followWindowResize(SDL_Renderer*, int, int, int, int) { layout(); }

void GuiMenuBar::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // Motion switches titles only while some drop-down is open; otherwise it is ignored.
        if (openIndex >= 0) switchToTitleAt(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Clicking the open title opens it again rather than closing it.
        if (parent) openEntry(entryAt(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        pressed = false;
        bgColor = colour;
        TraceOutput::line("MENU UP");
        break;
    default: break;
    }
}

void GuiMenuBar::draw(SDL_Renderer* r) {
    // Nothing is drawn for a zero or negative size.
    if (w < 1 || h < 1) return;
    Palette::setDrawColour(r, Palette::White);
    const SDL_Rect all{x, y, w, h};
    Painter::fillRect(r, &all);
    Palette::setDrawColour(r, Palette::Black);
    // A one-pixel black line along the bottom edge sets the bar off from the content below.
    SDL_RenderDrawLine(r, x, y + h - 1, x + w - 1, y + h - 1);

    for (size_t i = 0; i < titles.size(); ++i) {
        const Title& t = titles[i];
        const bool open = static_cast<int>(i) == openIndex;
        if (open) {
            const SDL_Rect cell{x + t.offset, y, t.width, h};
            Palette::setDrawColour(r, Palette::MenuHighlight);
            Painter::fillRect(r, &cell);
            Palette::setDrawColour(r, Palette::MenuHighlightEdge);
            SDL_RenderDrawRect(r, &cell);
        }
        const SDL_Color ink = open ? Palette::White : Palette::Black;
        // Text starts kTextInset into the cell and is centred in the bar's height; white on the
        // highlighted cell, black elsewhere.
        drawMnemonicText(r, font, parseMnemonic(t.text), x + t.offset + kTextInset, y, h, ink);
    }
}
