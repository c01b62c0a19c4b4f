/*
 * Implements the base widget that containers, windows and sizers build on. Position and size are
 * stored in window coordinates, and the constructor also copies the position into relX and relY.
 * Most virtual hooks return false, null or nothing, so a subclass overrides only what it supports.
 * A change a widget shows flows through invalidateArea: it marks the widget and its ancestors
 * below the root dirty, gives the visible part of the area to the window as damage, and asks the
 * engine for a redraw. The destructor releases the cached texture.
 */
#include "core/GuiObject.h"

#include "core/AppWindow.h"
#include "core/GuiEngine.h"
#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextureGraveyard.h"

GuiObject::GuiObject(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color bgColor)
    : x(x), y(y), relX(x), relY(y), w(w), h(h), parent(parent), id(id), bgColor(bgColor) {}

GuiObject::~GuiObject() {
    // The texture goes to the graveyard only while the object still reaches a renderer through
    // window and its appWindow. Otherwise it is destroyed at once.
    if (texture) {
        if (SDL_Renderer* r = renderer())
            TextureGraveyard::retire(r, texture);
        else
            SDL_DestroyTexture(texture);  // no window left that could still use it
        texture = nullptr;
    }
}

GuiObject* GuiObject::tooltipOwner() { return this; }

GuiObject* GuiObject::findByName(const std::string& n) {
    // An empty name never matches, so searching for "" finds no object even when names are unset.
    return (!n.empty() && n == name) ? this : nullptr;
}

bool GuiObject::itemRect(const std::string&, SDL_Rect&) { return false; }
bool GuiObject::itemAt(int, int, std::string&) { return false; }

// The base itemRect always returns false, so a widget finds an item here only when its class
// overrides itemRect. owner is written only on success.
bool GuiObject::findItem(const std::string& item, GuiObject*& owner, SDL_Rect& out) {
    if (!itemRect(item, out)) return false;
    owner = this;
    return true;
}

bool GuiObject::getValue(std::string&) { return false; }
bool GuiObject::setValue(const std::string&) { return false; }
void GuiObject::setMinSize(int minWidth, int minHeight) {
    // Every negative value becomes -1, because minWidth and minHeight test for >= 0. For example,
    // setMinSize(-5, 40) gives minW -1 and minH 40, so minWidth() returns the current w.
    minW = minWidth < 0 ? -1 : minWidth;
    minH = minHeight < 0 ? -1 : minHeight;
}

bool GuiObject::getItemValue(const std::string&, std::string&) { return false; }
bool GuiObject::setItemValue(const std::string&, const std::string&) { return false; }

GuiObject* GuiObject::hitTest(int px, int py) { return contains(px, py) ? this : nullptr; }

bool GuiObject::isScrollable() { return false; }

// The point is ignored. A widget is the wheel target exactly when its class says it scrolls.
GuiObject* GuiObject::wheelTarget(int, int) { return isScrollable() ? this : nullptr; }

bool GuiObject::isCacheable() { return false; }

bool GuiObject::reportsChanges() { return false; }

bool GuiObject::acceptsFocus() { return false; }

bool GuiObject::isOpaque() { return false; }

void GuiObject::prepareDraw() {}

const char* GuiObject::className() { return "GuiObject"; }

void GuiObject::tick(uint32_t) {}

// Fills the whole rectangle with bgColor, so a class without its own draw shows as a flat block.
void GuiObject::draw(SDL_Renderer* r) {
    Palette::setDrawColour(r, bgColor);
    SDL_Rect rc = rect();
    Painter::fillRect(r, &rc);
}

// Only the size is stored. The renderer is unused, and x and y stay as they were.
void GuiObject::resize(SDL_Renderer*, int width, int height) {
    w = width;
    h = height;
}

void GuiObject::mouseEnter(int, int) {}
void GuiObject::mouseLeave() {}
void GuiObject::focusLost() {}
void GuiObject::layout() {}

void GuiObject::invalidate() { invalidateArea(rect()); }

void GuiObject::invalidateArea(const SDL_Rect& area) {
    // The loop stops before the topmost ancestor, whose parent is null. For a button in a panel in
    // a window, the panel is marked dirty but the window is not.
    dirty = true;
    // The window caches its direct children: whatever a widget inside one
    // shows is part of that child's picture, so the child is drawn again.
    for (GuiObject* up = parent; up && up->parent; up = up->parent) up->dirty = true;
    const SDL_Rect shown = visibleRect();
    SDL_Rect part;
    // Only the part of the area that can show becomes damage. An area wholly outside the visible
    // rectangle, or a widget with no window, adds no damage, but a redraw is still requested.
    if (window && SDL_IntersectRect(&area, &shown, &part)) window->damageRect(part);
    GuiEngine::requestRedraw();
}

// All rectangles are in window coordinates, so each ancestor's rect() is intersected directly
// without any offset.
SDL_Rect GuiObject::visibleRect() const {
    SDL_Rect shown = rect();
    for (const GuiObject* up = parent; up; up = up->parent) {
        const SDL_Rect outer = up->rect();
        SDL_Rect both;
        // As soon as one ancestor does not overlap, the result is the empty rectangle {0,0,0,0}
        // rather than a partly clipped one.
        if (!SDL_IntersectRect(&shown, &outer, &both)) return SDL_Rect{0, 0, 0, 0};
        shown = both;
    }
    return shown;
}

void GuiObject::destroyLater() {
    // Without a window nothing is queued, and the object is not deleted.
    if (window) window->scheduleRemoval(this);
}

SDL_Renderer* GuiObject::renderer() const {
    if (!window || !window->appWindow) return nullptr;
    return window->appWindow->renderer;
}

std::string GuiObject::displayName() { return name.empty() ? std::string(className()) : name; }
