/*
 * Each Page holds a title, a name, its tab geometry and a GuiPanel. That panel is also pushed into
 * children, so the container's destructor deletes it. layout measures the tabs from left to right
 * by text width and places every page panel below the tab row. select changes selected, drops
 * hover, takes the focus and invalidates. Only the selected page is reached by input, ticks and
 * drawing: childUnder returns it, tick forwards to it, and draw paints it last. Named pages double
 * as items, found through their tabs.
 */
#include "containers/GuiNotebook.h"

#include "containers/GuiPanel.h"
#include "core/ClipScope.h"
#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextImageCache.h"
#include "core/TextWidth.h"

#include <algorithm>

GuiNotebook::GuiNotebook(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour, TTF_Font* font)
    : GuiContainer(parent, id, x, y, w, h, colour), font(font), colour(colour) {}

// The pages go with the children.
GuiNotebook::~GuiNotebook() = default;

const char* GuiNotebook::className() { return "GuiNotebook"; }

GuiPanel* GuiNotebook::addPage(const std::string& title, const std::string& name) {
    // The page height is kept at 1 or more, even when the notebook is no taller than the tab row;
    // for example h = 20 gives a page 1 pixel high.
    auto* panel = new GuiPanel(this, -1, x, y + TabHeight, w, std::max(1, h - TabHeight), colour, "", nullptr);
    panel->window = window;
    pages.push_back(Page{title, name, panel, 0, 0});
    children.push_back(panel);
    // Only the first page added changes the selection; later pages leave it as it is.
    if (selected < 0) selected = 0;
    // layout recomputes every tab's offset and width, not just the new one's, and places every
    // page panel again.
    layout();
    return panel;
}

GuiObject* GuiNotebook::childUnder(int px, int py) const {
    GuiPanel* p = selectedPage();
    // A point on the tab row, or anywhere off the page, gives null.
    return p && p->contains(px, py) ? p : nullptr;
}

GuiPanel* GuiNotebook::page(int index) const {
    if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
    return pages[index].panel;
}

void GuiNotebook::select(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size()) || index == selected) return;
    // The page going out of sight drops its hover state.
    endHover();
    selected = index;
    if (window) window->setFocus(this);
    invalidate();
}

int GuiNotebook::pageIndexByName(const std::string& pageName) const {
    // An empty name never matches, even when some page has an empty name.
    if (pageName.empty()) return -1;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].name == pageName) return static_cast<int>(i);
    return -1;
}

int GuiNotebook::tabAt(int px, int py) const {
    // The tab row spans y through y + 25 inclusive.
    if (py < y || py > y + TabHeight - 1) return -1;
    for (size_t i = 0; i < pages.size(); ++i) {
        const int tx = x + pages[i].tabOffset;
        // Tabs sit edge to edge from the notebook's x, so the first tab containing px is the only
        // one.
        if (px >= tx && px < tx + pages[i].tabWidth) return static_cast<int>(i);
    }
    return -1;
}

bool GuiNotebook::getValue(std::string& out) {
    const GuiPanel* p = selectedPage();
    // Yields the selected page's name, or its title when the name is empty, or an empty string
    // when no page is selected; it always succeeds.
    out = !p ? std::string() : !pages[selected].name.empty() ? pages[selected].name : pages[selected].title;
    return true;
}

bool GuiNotebook::setValue(const std::string& value) {
    int index = pageIndexByName(value);
    // Titles are searched only when no page has that name. Example: if page 0 is titled "B" and
    // page 1 is named "B", page 1 is chosen.
    for (size_t i = 0; index < 0 && i < pages.size(); ++i)
        if (pages[i].title == value) index = static_cast<int>(i);
    if (index < 0) return false;
    // Selecting the page that is already selected changes nothing but still reports success.
    select(index);
    return true;
}

bool GuiNotebook::itemAt(int px, int py, std::string& item) {
    const int index = tabAt(px, py);
    // Tabs of unnamed pages are not items.
    if (index < 0 || pages[size_t(index)].name.empty()) return false;
    item = pages[size_t(index)].name;
    return true;
}

bool GuiNotebook::itemRect(const std::string& item, SDL_Rect& out) {
    const int index = pageIndexByName(item);
    if (index < 0) return false;
    // Uses the tab geometry from the last layout.
    out = SDL_Rect{x + pages[index].tabOffset, y, pages[index].tabWidth, TabHeight};
    return true;
}

void GuiNotebook::tick(uint32_t nowMs) {
    // Hidden pages are not ticked.
    if (GuiPanel* p = selectedPage()) p->tick(nowMs);
}

void GuiNotebook::resize(SDL_Renderer*, int width, int height) {
    w = width;
    h = height;
    layout();
}

void GuiNotebook::layout() {
    int offset = 0;
    for (Page& p : pages) {
        // A 20-pixel margin is added to the text width. Example: title widths 60 and 40 give tabs
        // 80 and 60 wide at offsets 0 and 80.
        p.tabWidth = TextWidth::of(font, p.title) + 20;
        p.tabOffset = offset;
        offset += p.tabWidth;
        GuiPanel* panel = p.panel;
        // Parent and window are set again on every layout, so panels keep the notebook's current
        // ones.
        panel->parent = this;
        panel->window = window;
        // The page's children follow it and get its window, so a notebook
        // filled before it was placed keeps its widgets on their pages.
        panel->setGeometry(x, y + TabHeight, w, std::max(1, h - TabHeight));
    }
}

void GuiNotebook::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        // Presses with any other button go neither to the tabs nor to the page.
        if (e.button.button != SDL_BUTTON_LEFT) return;
        const int tab = tabAt(e.button.x, e.button.y);
        if (tab >= 0) {
            select(tab);
            return;
        }
        // The page hands the press and the focus on to its own children.
        routePress(ev, childUnder(e.button.x, e.button.y), false);
        return;
    }
    case SDL_MOUSEBUTTONUP: routeRelease(ev); return;
    case SDL_MOUSEMOTION: routeMotion(ev, capture ? nullptr : childUnder(e.motion.x, e.motion.y)); return;
    case SDL_WINDOWEVENT:
        // Window events reach only the selected page.
        if (GuiPanel* p = selectedPage()) p->handleEvent(ev);
        return;
    default: return;
    }
}

void GuiNotebook::draw(SDL_Renderer* r) {
    // The body is the area below the tab row, with a height of 0 when the notebook is no taller
    // than the row.
    const SDL_Rect body{x, y + TabHeight, w, std::max(0, h - TabHeight)};
    Palette::setDrawColour(r, Palette::White);
    Painter::fillRect(r, &body);
    Palette::setDrawColour(r, Palette::Border);
    SDL_RenderDrawRect(r, &body);
    drawTabs(r);
    // The page is drawn after the body and tabs, over them.
    if (GuiPanel* p = selectedPage()) p->draw(r);
}

void GuiNotebook::drawTabs(SDL_Renderer* r) {
    // Tabs that do not fit stay inside the notebook.
    ClipScope clip(r);
    if (!clip.narrow(rect())) return;
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& p = pages[i];
        const int tx = x + p.tabOffset, tw = p.tabWidth;
        const bool sel = static_cast<int>(i) == selected;
        // The selected tab is white like the body and gets no bottom line (see below), so it joins
        // the page; inactive tabs are closed by a bottom border.
        if (sel)
            Palette::setDrawColour(r, Palette::White);
        else
            Palette::setDrawColour(r, Palette::InactiveTab);
        const SDL_Rect tab{tx, y, tw, TabHeight};
        Painter::fillRect(r, &tab);
        Palette::setDrawColour(r, Palette::Border);
        SDL_RenderDrawLine(r, tx, y, tx, y + TabHeight - 1);
        SDL_RenderDrawLine(r, tx, y, tx + tw - 1, y);
        SDL_RenderDrawLine(r, tx + tw - 1, y, tx + tw - 1, y + TabHeight - 1);
        if (!sel) SDL_RenderDrawLine(r, tx, y + TabHeight - 1, tx + tw - 1, y + TabHeight - 1);
        TextImage text = cachedBlackText(r, font, p.title);
        // Text is centred in the tab: tw = 80 with text.w = 60 starts it at tx + 10.
        if (text) blit(r, text, tx + (tw - text.w) / 2, y + (TabHeight - text.h) / 2);
    }
}
