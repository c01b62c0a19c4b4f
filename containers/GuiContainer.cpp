/*
 * Sorts mouse events by SDL type and hands them to ChildRouter's route calls, along with whichever
 * child childUnder picks for the pointer. Layout pushes the container's window down to the
 * children, then moves them by however far the container itself has shifted, then reruns the
 * sizer. placedX and placedY hold the position the children were last placed for, so
 * followPosition moves them by the difference exactly once. Subclasses change which child lies
 * under a point, how children are placed and how they are drawn.
 */
#include "containers/GuiContainer.h"

#include "core/ClipScope.h"
#include "core/GuiSizer.h"

GuiContainer::GuiContainer(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour)
    : GuiObject(parent, id, x, y, w, h, colour), ChildRouter(static_cast<GuiObject&>(*this)), placedX(x), placedY(y) {}

GuiContainer::~GuiContainer() {
    for (GuiObject* c : children) delete c;
    children.clear();
    delete sizer;
    sizer = nullptr;
}

void GuiContainer::setSizer(GuiSizer* newSizer) {
    // Deleting the current sizer and then storing the same pointer would leave sizer dangling, so
    // a repeat hand-in skips the delete.
    if (newSizer != sizer) {
        delete sizer;
        sizer = newSizer;
    }
    relayout();
}

GuiObject* GuiContainer::childUnder(int px, int py) const { return topChildAt(px, py); }

void GuiContainer::childRemoved(GuiObject* child) {
    // The sizer is asked to drop the child only when forget returns true and a sizer exists.
    if (forget(child) && sizer) sizer->removeWidget(child);
}

GuiObject* GuiContainer::tooltipOwner() { return hover ? hover->tooltipOwner() : this; }

GuiObject* GuiContainer::findByName(const std::string& n) {
    // The container's own name is checked before any child's.
    if (GuiObject* me = GuiObject::findByName(n)) return me;
    return findInChildren(n);
}

bool GuiContainer::findItem(const std::string& item, GuiObject*& owner, SDL_Rect& out) {
    return GuiObject::findItem(item, owner, out) || findItemInChildren(item, owner, out);
}

GuiObject* GuiContainer::hitTest(int px, int py) {
    if (!contains(px, py)) return nullptr;
    // A child whose own hitTest returns null leaves the container itself as the hit.
    if (GuiObject* c = childUnder(px, py))
        if (GuiObject* hit = c->hitTest(px, py)) return hit;
    return this;
}

GuiObject* GuiContainer::wheelTarget(int px, int py) {
    GuiObject* c = contains(px, py) ? childUnder(px, py) : nullptr;
    // Unlike hitTest, the container never becomes the wheel target itself: with no child under the
    // point the result is null.
    return c ? c->wheelTarget(px, py) : nullptr;
}

void GuiContainer::tick(uint32_t nowMs) { tickChildren(nowMs); }

void GuiContainer::resize(SDL_Renderer*, int width, int height) {
    w = width;
    h = height;
    relayout();
}

void GuiContainer::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    int px = 0, py = 0;
    pointerOf(*ev.sdl, px, py);
    switch (ev.sdl->type) {
    case SDL_MOUSEBUTTONDOWN: routePress(ev, childUnder(px, py)); break;
    case SDL_MOUSEBUTTONUP: routeRelease(ev); break;
    // While a capture is held, routeMotion gets no new candidate child.
    case SDL_MOUSEMOTION: routeMotion(ev, capture ? nullptr : childUnder(px, py)); break;
    case SDL_WINDOWEVENT: routeWindowEvent(ev); break;
    default: break;
    }
}

void GuiContainer::mouseLeave() { endHover(); }

void GuiContainer::layout() {
    shareWindow();
    followPosition();
    relayout();
}

void GuiContainer::relayout() {
    if (sizer) sizer->setDimension(x, y, w, h);
}

void GuiContainer::moveChildren(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    for (size_t i = 0; i < children.size(); ++i) {
        GuiObject* c = children[i];
        c->x += dx;
        c->y += dy;
        c->layout();
    }
}

void GuiContainer::followPosition() {
    // Example: placed at (10,20) and now at (15,20), the children move by (5,0) and placedX
    // becomes 15; a second call moves nothing.
    const int dx = x - placedX, dy = y - placedY;
    placedX = x;
    placedY = y;
    moveChildren(dx, dy);
}

void GuiContainer::shareWindow() {
    for (size_t i = 0; i < children.size(); ++i) {
        GuiObject* c = children[i];
        // Children already on this window are skipped, so they do not lay out again.
        if (c->window == window) continue;
        c->window = window;
        c->layout();
    }
}

void GuiContainer::drawChildren(SDL_Renderer* r, const SDL_Rect& area) {
    ClipScope clip(r);
    // An area wholly outside the enclosing clip draws nothing.
    if (!clip.narrow(area)) return;
    const SDL_Rect& visible = clip.area();
    for (size_t i = 0; i < children.size(); ++i) {
        GuiObject* c = children[i];
        const SDL_Rect rc = c->rect();
        if (!SDL_HasIntersection(&rc, &visible)) continue;
        // Children outside the visible area are skipped; the clip is set again before each child,
        // whatever the previous child's draw left set.
        clip.reapply();
        c->draw(r);
    }
}
