/*
 * Root of one window's widget tree. It owns the top-level children through ChildRouter, plus a
 * damage region, a window picture and a window-sized scratch texture. Each SDL event is routed to
 * the active pop-up, the focused widget, the captured widget or the child under the pointer.
 * Removals queued during the event are deleted afterwards, and every pointer into a deleted
 * subtree is cleared. Each frame, drawChanges collects damage by comparing where each widget
 * showed last frame with where it shows now, then redraws only the merged damaged areas. Cacheable
 * children may be drawn from their own textures, rendered via the scratch texture. present then
 * tells the picture that the frame was shown.
 */
#include "core/GuiWindow.h"

#include "core/AppWindow.h"
#include "core/AutomationHook.h"
#include "core/DamageRegion.h"
#include "core/Geometry.h"
#include "core/GuiEngine.h"
#include "core/GuiSizer.h"
#include "core/IChildHost.h"
#include "core/IEditable.h"
#include "core/IKeptPopup.h"
#include "core/IMenuBarRouting.h"
#include "core/IWindowResizeFollower.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/SyntheticEvent.h"
#include "core/TextImageCache.h"
#include "core/TextWidth.h"
#include "core/TextureGraveyard.h"
#include "core/Ticks.h"
#include "core/WindowPicture.h"

#include <algorithm>

namespace {

// True when obj is the ancestor itself or lies anywhere below it. A null obj gives false.
bool isSelfOrDescendant(GuiObject* obj, GuiObject* ancestor) {
    for (GuiObject* o = obj; o; o = o->parent)
        if (o == ancestor) return true;
    return false;
}

}  // namespace

// engine is null when there is no appWindow. damage and picture are references to the parts this
// window owns.
GuiWindow::GuiWindow(AppWindow* appWindow, int x, int y, int w, int h, SDL_Color bg)
    : GuiObject(nullptr, -1, x, y, w, h, bg),
      ChildRouter(static_cast<GuiObject&>(*this)),
      damagePart(std::make_unique<DamageRegion>()),
      picturePart(std::make_unique<WindowPicture>()),
      appWindow(appWindow),
      engine(appWindow ? appWindow->engine : nullptr),
      damage(*damagePart),
      picture(*picturePart) {
    // The root lives in its own window, so widgets and the root alike reach
    // the renderer and postCommand through `window`.
    window = this;
}

GuiWindow::~GuiWindow() {
    // Queued objects are deleted and removed from children first, so the loop below cannot delete
    // them a second time.
    processRemovals();
    delete sizer;
    sizer = nullptr;
    for (GuiObject* c : children) delete c;
    children.clear();
    // Pop-ups are also in children, so they were deleted above; only the list is emptied here.
    popups.clear();
    if (scratch) {
        // The scratch texture goes to the graveyard with the renderer, which may be null.
        TextureGraveyard::retire(renderer(), scratch);
        scratch = nullptr;
    }
}

const char* GuiWindow::className() { return "GuiWindow"; }

GuiObject* GuiWindow::add(GuiObject* child) {
    // Adding a pop-up leaves sizerArea unchanged, so nothing is moved. Adding a bar that reports a
    // band changes the area, and the sizer then lays out again.
    GuiObject* added = adopt(child, x, y);
    // Pop-ups come and go as children too; only a bar that takes room moves the others.
    if (added && sizer && !Geometry::sameRect(sizerArea(), laidOutIn)) relayout();
    return added;
}

void GuiWindow::setSizer(GuiSizer* newSizer) {
    // Passing the current sizer again deletes nothing and only lays out again. Any other value
    // deletes the old sizer, which is now owned here.
    if (newSizer != sizer) {
        delete sizer;
        sizer = newSizer;
    }
    relayout();
}

// The bands of every resize follower are summed, with negatives counted as 0. For example, h 600
// with a 24-pixel top bar and a 20-pixel bottom bar gives the sizer {x, y+24, w, 556}. A height
// that would go negative becomes 0.
SDL_Rect GuiWindow::sizerArea() const {
    int top = 0, bottom = 0;
    for (GuiObject* c : children)
        if (auto* follower = dynamic_cast<IWindowResizeFollower*>(c)) {
            top += std::max(0, follower->topBand());
            bottom += std::max(0, follower->bottomBand());
        }
    return SDL_Rect{x, y + top, w, std::max(0, h - top - bottom)};
}

void GuiWindow::relayout() {
    if (!sizer) return;
    // Stored so that add can tell whether a new child changed the room the sizer had.
    laidOutIn = sizerArea();
    sizer->setDimension(laidOutIn.x, laidOutIn.y, laidOutIn.w, laidOutIn.h);
}

GuiObject* GuiWindow::findByName(const std::string& n) {
    // The window's own name is checked first, then its children.
    if (GuiObject* self = GuiObject::findByName(n)) return self;
    return findInChildren(n);
}

bool GuiWindow::findItem(const std::string& item, GuiObject*& owner, SDL_Rect& out) {
    // Pop-ups are searched from the topmost down, and before the other children, so an item in an
    // open pop-up wins over one of the same name beneath it.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if ((*it)->findItem(item, owner, out)) return true;
    return findItemInChildren(item, owner, out);
}

namespace {

// Candidates are ranked by Ticks::diff from now, not by their raw values. An empty candidate
// changes nothing.
void earliest(std::optional<uint32_t>& best, std::optional<uint32_t> at, uint32_t now) {
    if (!at) return;
    if (!best || Ticks::diff(*at, now) < Ticks::diff(*best, now)) best = at;
}

// Every widget below `holder` that says when it needs time.
void collectTicks(const std::vector<GuiObject*>& children, uint32_t now, std::optional<uint32_t>& best) {
    // Recurses into every container, so widgets at any depth that implement ITimedWidget are
    // asked.
    for (GuiObject* c : children) {
        if (auto* timed = dynamic_cast<ITimedWidget*>(c)) earliest(best, timed->nextTickAt(now), now);
        if (auto* holder = dynamic_cast<ChildRouter*>(c)) collectTicks(holder->children, now, best);
    }
}

}  // namespace

std::optional<uint32_t> GuiWindow::nextTickAt(uint32_t now) {
    // Pending deletions make the window ask for time at once.
    if (!removalQueue.empty()) return now;
    std::optional<uint32_t> best;
    // The tooltip appears after half a second of resting on a widget.
    if (tooltipObject && !tooltipShown && !tooltipObject->tooltip.empty()) earliest(best, tooltipStart + 500, now);
    collectTicks(children, now, best);
    return best;
}

IMenuBarRouting* GuiWindow::menuBar() const {
    // The first child that implements IMenuBarRouting counts as the menu bar.
    for (GuiObject* c : children)
        if (auto* bar = dynamic_cast<IMenuBarRouting*>(c)) return bar;
    return nullptr;
}

GuiObject* GuiWindow::hitTest(int px, int py) {
    // A point on no child but inside the window hits the window itself. A point outside gives
    // null.
    if (GuiObject* c = childAt(px, py)) return c->hitTest(px, py);
    return contains(px, py) ? this : nullptr;
}

GuiObject* GuiWindow::popupAt(int px, int py) {
    // The topmost pop-up containing the point wins.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if ((*it)->contains(px, py)) return *it;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Event routing

void GuiWindow::handleEvent(GuiEvent& ev) {
    // Removals run after every routed event, so a widget that calls destroyLater while handling it
    // is deleted only once the event is over.
    routeEvent(ev);
    processRemovals();
}

void GuiWindow::routeEvent(GuiEvent& ev) {
    // Events with no SDL payload are not routed here.
    if (!ev.sdl) return;
    SDL_Event& e = *ev.sdl;

    // While a pop-up is active, keys, text, wheel and button releases go to it wherever the
    // pointer is. A press goes on to handleButtonDown, which closes the pop-ups when the press
    // lands outside them.
    if (activePopup) {
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTEDITING:
        case SDL_TEXTINPUT:
        case SDL_MOUSEWHEEL: deliver(activePopup, ev); return;
        case SDL_MOUSEBUTTONUP: deliver(activePopup, ev); return;
        case SDL_MOUSEBUTTONDOWN: break;  // shared with the no-pop-up case
        case SDL_MOUSEMOTION: handlePopupMotion(ev, e.motion.x, e.motion.y); return;
        case SDL_WINDOWEVENT: handleWindowEvent(ev); return;
        default: deliver(focus, ev); return;
        }
    }

    if (moveFocusByTab(e)) return;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: handleButtonDown(ev); break;
    case SDL_MOUSEBUTTONUP:
        if (!routeRelease(ev)) deliver(focus, ev);
        break;
    case SDL_MOUSEMOTION: handleMotion(ev, e.motion.x, e.motion.y); break;
    case SDL_MOUSEWHEEL: handleWheel(ev); break;
    case SDL_WINDOWEVENT: handleWindowEvent(ev); break;
    default: deliver(focus, ev); break;
    }
}

namespace {

// Every widget that accepts focus, in the order of the children lists.
void collectFocusable(const std::vector<GuiObject*>& list, std::vector<GuiObject*>& out) {
    for (GuiObject* o : list) {
        if (o->acceptsFocus()) out.push_back(o);
        if (auto* holder = dynamic_cast<ChildRouter*>(o)) collectFocusable(holder->children, out);
    }
}

}  // namespace

bool GuiWindow::moveFocusByTab(const SDL_Event& e) {
    // Only plain Tab and Shift+Tab move focus. With Ctrl, Alt or GUI held, the key is routed like
    // any other.
    if (!tabMovesFocus || e.type != SDL_KEYDOWN || e.key.keysym.sym != SDLK_TAB) return false;
    if (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
    std::vector<GuiObject*> order;
    collectFocusable(children, order);
    // With nothing focusable, Tab is still consumed and reaches no widget.
    if (order.empty()) return true;
    const bool back = e.key.keysym.mod & KMOD_SHIFT;
    // With 4 focusable widgets and focus on the last one, Tab goes to (3+1)%4=0 and Shift+Tab to
    // (3+3)%4=2. When the focus is not in the list, Tab picks the first and Shift+Tab the last.
    const auto at = std::find(order.begin(), order.end(), focus);
    size_t next = 0;
    if (at == order.end())
        next = back ? order.size() - 1 : 0;
    else
        next = (size_t(at - order.begin()) + (back ? order.size() - 1 : 1)) % order.size();
    setFocus(order[next]);
    return true;
}

void GuiWindow::handleButtonDown(GuiEvent& ev) {
    const int px = ev.sdl->button.x, py = ev.sdl->button.y;
    // A press restarts the tooltip delay and hides any tooltip that is showing.
    tooltipStart = SDL_GetTicks();
    tooltipShown = false;
    // A press outside every pop-up closes them all, and the removals run now. The press then
    // reaches the widget beneath with no pop-up left in the way.
    if (!popups.empty() && !popupAt(px, py)) {
        closeAllPopups(true);
        processRemovals();
    }
    if (activePopup) {
        deliver(activePopup, ev);
        return;
    }
    routePress(ev, childAt(px, py));
}

void GuiWindow::handlePopupMotion(GuiEvent& ev, int mx, int my) {
    lastMouseX = mx;
    lastMouseY = my;
    // Moving onto another pop-up, such as a submenu, makes that one active.
    if (GuiObject* over = popupAt(mx, my); over && over != activePopup) activePopup = over;
    if (IMenuBarRouting* bar = menuBar())
        if (bar->hasOpenMenu() && bar->switchToTitleAt(mx, my)) return;
    deliver(activePopup, ev);
}

void GuiWindow::handleMotion(GuiEvent& ev, int mx, int my) {
    lastMouseX = mx;
    lastMouseY = my;
    // Motion over a pop-up takes the pop-up path even when no pop-up was active.
    if (GuiObject* over = popupAt(mx, my)) {
        activePopup = over;
        handlePopupMotion(ev, mx, my);
        return;
    }
    // While a widget holds the capture, no child is looked up under the pointer.
    routeMotion(ev, capture ? nullptr : childAt(mx, my));
}

void GuiWindow::handleWheel(GuiEvent& ev) {
    const int px = ev.sdl->wheel.mouseX, py = ev.sdl->wheel.mouseY;
    GuiObject* target = nullptr;
    // The child under the pointer decides the target through wheelTarget. When it gives none, the
    // wheel goes to the focused widget.
    if (GuiObject* child = childAt(px, py)) target = child->wheelTarget(px, py);
    if (!target) target = focus;
    deliver(target, ev);
}

void GuiWindow::handleWindowEvent(GuiEvent& ev) {
    // When the window loses focus, every pop-up is closed and the menu bar is reset before the
    // event is routed.
    if (ev.sdl->window.event == SDL_WINDOWEVENT_FOCUS_LOST) closeAllPopups(true);
    routeWindowEvent(ev);
}

void GuiWindow::setFocus(GuiObject* obj) {
    if (obj == focus) return;
    // The old holder is told and redrawn, so it can drop its focus look.
    if (GuiObject* old = focus) {
        old->hasFocus = false;
        old->focusLost();
        old->invalidate();
    }
    // Only direct children are reset here; a nested widget loses the flag only as the old focus
    // above.
    for (GuiObject* c : children) c->hasFocus = false;
    focus = obj;
    if (obj) {
        obj->hasFocus = true;
        obj->invalidate();
    }
    // A widget that is not an IEditable, or null, leaves the engine with no text target.
    if (engine) engine->setTextTarget(dynamic_cast<IEditable*>(obj));
}

void GuiWindow::cancelCapture() {
    if (!capture) return;
    GuiObject* c = capture;
    // The capture is cleared before the release is sent, so handling the release does not find
    // itself still captured.
    capture = nullptr;
    // The release sits at (-1,-1), outside the window, with 0 clicks, and is sent straight to the
    // widget that held the capture.
    SDL_Event up = SyntheticEvent::button(SDL_MOUSEBUTTONUP, appWindow ? appWindow->id : 0, -1, -1);
    up.button.clicks = 0;
    GuiEvent ge;
    ge.windowId = up.button.windowID;
    ge.sdl = &up;
    c->handleEvent(ge);
}

void GuiWindow::postCommand(int commandId, int value, int extra, GuiObject* source) {
    if (!engine) return;
    // While another window is modal, commands from this one are dropped.
    if (engine->modal() && engine->modal() != this) return;
    GuiEvent ev;
    ev.kind = GuiEvent::Command;
    ev.windowId = appWindow ? appWindow->id : 0;
    ev.commandId = commandId;
    ev.value = value;
    ev.extra = extra;
    ev.source = source ? source : this;
    // Automation sees the command before the engine handles it.
    if (engine->automation) engine->automation->onCommand(ev);
    engine->handleEvent(appWindow, ev);
}

// ---------------------------------------------------------------------------
// Pop-ups and deferred deletion

void GuiWindow::openPopup(GuiObject* p) {
    if (!p) return;
    // Text input stops while a pop-up is open. closeAllPopups with resetMenuBar set starts it
    // again.
    SDL_StopTextInput();
    p->parent = this;
    // A pop-up is added as a child only once. Opening it again just moves it to the top of the
    // pop-up stack.
    if (std::find(children.begin(), children.end(), p) == children.end()) add(p);
    popups.erase(std::remove(popups.begin(), popups.end(), p), popups.end());
    popups.push_back(p);
    activePopup = p;
}

void GuiWindow::closeTopPopup() {
    if (popups.empty()) return;
    GuiObject* top = popups.back();
    popups.pop_back();
    auto* kept = dynamic_cast<IKeptPopup*>(top);
    // A kept pop-up is detached and every window pointer to it is cleared, because the window will
    // not delete it. Any other pop-up is queued for deletion.
    if (kept && kept->keepWhenClosed()) {
        // Its owner keeps it for the next time; the window lets go of it.
        children.erase(std::remove(children.begin(), children.end(), top), children.end());
        top->parent = nullptr;
        if (focus == top) focus = nullptr;
        if (hover == top) hover = nullptr;
        if (capture == top) capture = nullptr;
        if (tooltipObject == top) tooltipObject = nullptr;
    } else {
        top->destroyLater();
    }
    // The pop-up beneath, if any, becomes active.
    activePopup = popups.empty() ? nullptr : popups.back();
}

void GuiWindow::closeAllPopups(bool resetMenuBar) {
    while (!popups.empty()) closeTopPopup();
    activePopup = nullptr;
    // Without resetMenuBar, the menu bar keeps its state and text input stays stopped.
    if (resetMenuBar) {
        if (IMenuBarRouting* bar = menuBar()) bar->resetOpenMenu();
        SDL_StartTextInput();
    }
}

void GuiWindow::scheduleRemoval(GuiObject* o) {
    // Null and the window itself are never queued, and an object queued twice is deleted once.
    if (!o || o == this) return;
    if (std::find(removalQueue.begin(), removalQueue.end(), o) != removalQueue.end()) return;
    removalQueue.push_back(o);
    // A container lets go of its child at once, so it never hands out a
    // widget that is about to go; the window deletes it after the event.
    if (o->parent && o->parent != this)
        if (auto* host = dynamic_cast<IChildHost*>(o->parent)) host->childRemoved(o);
}

void GuiWindow::processRemovals() {
    // Entries stay queued until they are deleted, so a container being
    // deleted can see which of its children the window deletes itself. A
    // destructor may queue further removals; they are handled in turn.
    while (!removalQueue.empty()) {
        // The front entry is deleted first. After the delete it is erased by value, because its
        // destructor may have added entries behind it.
        GuiObject* o = removalQueue.front();
        // Nothing the window or the engine holds may point into the deleted
        // subtree afterwards.
        if (isSelfOrDescendant(focus, o)) focus = nullptr;
        if (isSelfOrDescendant(hover, o)) hover = nullptr;
        if (isSelfOrDescendant(capture, o)) capture = nullptr;
        if (isSelfOrDescendant(activePopup, o)) activePopup = nullptr;
        if (isSelfOrDescendant(tooltipObject, o)) {
            tooltipObject = nullptr;
            tooltipShown = false;
        }
        // The engine also drops any text target inside the subtree.
        if (engine) engine->forgetTextTargets([o](GuiObject* t) { return isSelfOrDescendant(t, o); });
        children.erase(std::remove(children.begin(), children.end(), o), children.end());
        if (sizer) sizer->removeWidget(o);
        popups.erase(std::remove(popups.begin(), popups.end(), o), popups.end());
        // If the deleted object was the active pop-up, the topmost remaining pop-up takes over.
        if (!activePopup && !popups.empty()) activePopup = popups.back();
        // Queued descendants outlive o (its container leaves them to the
        // window); they must not point back at it.
        for (GuiObject* q : removalQueue)
            if (q != o && isSelfOrDescendant(q, o)) q->parent = nullptr;
        delete o;
        auto it = std::find(removalQueue.begin(), removalQueue.end(), o);
        if (it != removalQueue.end()) removalQueue.erase(it);
    }
}

// ---------------------------------------------------------------------------
// Ticking, tooltips and resizing

void GuiWindow::tick(uint32_t now) {
    // Indexing re-reads the size on each pass, so a child added during a tick does not break the
    // loop, and it is ticked too.
    for (size_t i = 0; i < children.size(); ++i) children[i]->tick(now);
    bool wasShown = tooltipShown;
    updateTooltip(now);
    // A redraw is requested only when the tooltip appears or disappears.
    if (tooltipShown != wasShown) GuiEngine::requestRedraw();
}

void GuiWindow::updateTooltip(uint32_t now) {
    // Tooltips show only while nothing is popped up or captured. Otherwise the state is reset.
    if (hover && popups.empty() && !activePopup && !capture) {
        GuiObject* candidate = hover->tooltipOwner();
        // A new candidate restarts the delay.
        if (candidate != tooltipObject) {
            tooltipObject = candidate;
            tooltipShown = false;
            tooltipStart = now;
        }
        if (!candidate || candidate->tooltip.empty())
            tooltipShown = false;
        else if (Ticks::diff(now, tooltipStart) > 499)
            tooltipShown = true;
        return;
    }
    tooltipObject = nullptr;
    tooltipStart = now;
    tooltipShown = false;
}

SDL_Rect GuiWindow::tooltipRect() {
    if (!tooltipShown || !tooltipObject || tooltipObject->tooltip.empty() || !defaultFont) return SDL_Rect{0, 0, 0, 0};
    int tw = 0, th = 0;
    if (!TextWidth::measure(defaultFont, tooltipObject->tooltip, tw, th)) return SDL_Rect{0, 0, 0, 0};
    // The box sits 14 pixels right of and 18 below the pointer, padded 6 and 3 on each side. With
    // w 800, a pointer at x 780 and a box 112 wide, x 794 becomes 800-112=688.
    SDL_Rect box{lastMouseX + 14, lastMouseY + 18, tw + 12, th + 6};
    if (box.x + box.w > w) box.x = w - box.w;
    if (box.y + box.h > h) box.y = h - box.h;
    // A box larger than the window is pinned to the top-left corner.
    box.x = std::max(box.x, 0);
    box.y = std::max(box.y, 0);
    return box;
}

void GuiWindow::drawTooltip(SDL_Renderer* r) {
    const SDL_Rect box = tooltipRect();
    // The empty rectangle means there is no tooltip.
    if (box.w < 1) return;
    Palette::setDrawColour(r, Palette::Tooltip);
    Painter::fillRect(r, &box);
    Palette::setDrawColour(r, Palette::Black);
    SDL_RenderDrawRect(r, &box);
    TextImage image = cachedBlackText(r, defaultFont, tooltipObject->tooltip);
    if (image) blit(r, image, box.x + 6, box.y + 3);
}

void GuiWindow::resize(SDL_Renderer* r, int width, int height) {
    const int oldW = w, oldH = h;
    w = width;
    h = height;
    // Resize followers, such as bars, adjust before the sizer lays out the room left between them.
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* follower = dynamic_cast<IWindowResizeFollower*>(children[i]))
            follower->followWindowResize(r, oldW, oldH, width, height);
    // After the bars, which may have changed the room between them.
    relayout();
    // For the next 15 calls of cachingNow, children are drawn directly and no picture is cached.
    cacheSuspend = 15;
}

// ---------------------------------------------------------------------------
// Drawing

bool GuiWindow::ensureTexture(SDL_Renderer* r, SDL_Texture*& tex, int tw, int th, SDL_BlendMode blend) {
    // Returns true only when a new texture was made. A texture of the right size is kept and gives
    // false, and so does a failed creation.
    if (tex) {
        int qw = 0, qh = 0;
        if (SDL_QueryTexture(tex, nullptr, nullptr, &qw, &qh) == 0 && qw == tw && qh == th) return false;
        TextureGraveyard::retire(r, tex);
        tex = nullptr;
    }
    tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (tex) SDL_SetTextureBlendMode(tex, blend);
    return tex != nullptr;
}

bool GuiWindow::cachingNow(SDL_Renderer* r) {
    // The renderer is checked once. A software renderer never caches.
    if (!rendererChecked) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0) cacheAllowed = !(info.flags & SDL_RENDERER_SOFTWARE);
        rendererChecked = true;
    }
    // The suspension counts down only on calls that do not cache.
    if (cacheAllowed && cacheSuspend < 1 && w > 0 && h > 0) {
        ensureTexture(r, scratch, w, h, SDL_BLENDMODE_NONE);
        return scratch != nullptr;
    }
    if (cacheSuspend > 0) --cacheSuspend;
    return false;
}

void GuiWindow::draw(SDL_Renderer* r) {
    Palette::setDrawColour(r, bgColor);
    Painter::fillTarget(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    // Full redraw: the whole target is painted every time, and each cacheable child is drawn from
    // its picture.
    const bool caching = cachingNow(r);
    for (size_t i = 0; i < children.size(); ++i) {
        GuiObject* child = children[i];
        if (caching && child->isCacheable())
            drawChildCached(r, child);
        else
            child->draw(r);
    }

    drawTooltip(r);
    if (engine && engine->automation) engine->automation->drawOverlay(appWindow, r);
}

void GuiWindow::drawChildCached(SDL_Renderer* r, GuiObject* child) {
    // A child reaching outside the window cannot be copied out of the
    // window-sized scratch texture, so it is drawn directly.
    if (child->x < 0 || child->y < 0 || child->x + child->w > w || child->y + child->h > h ||
        child->w < 1 || child->h < 1) {
        child->draw(r);
        return;
    }
    // A newly made texture holds nothing yet, so the child must be drawn into it.
    if (ensureTexture(r, child->texture, child->w, child->h, SDL_BLENDMODE_BLEND)) child->dirty = true;
    if (!child->texture) {
        child->draw(r);
        return;
    }
    const SDL_Rect rc = child->rect();
    if (child->dirty) {
        // Drawn elsewhere, then back to where the frame is drawn, with its
        // clip (a change of target drops the clip).
        SDL_Texture* home = SDL_GetRenderTarget(r);
        const bool clipped = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
        SDL_Rect clip{0, 0, 0, 0};
        if (clipped) SDL_RenderGetClipRect(r, &clip);
        SDL_SetRenderTarget(r, scratch);
        // Blending is off while clearing, so the previous pixels in the rectangle are replaced
        // rather than mixed.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        Palette::setDrawColour(r, Palette::Clear);
        Painter::fillRect(r, &rc);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        Painter::watchOpacity(r, rc);
        child->draw(r);
        // An opaque picture is copied without blending: the same pixels for
        // a good deal less work on a GPU driver that rasterises on the CPU.
        SDL_SetTextureBlendMode(child->texture, Painter::endWatch() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, child->texture);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, scratch, &rc, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, home);
        if (clipped) SDL_RenderSetClipRect(r, &clip);
        child->dirty = false;
    }
    // The picture is copied to the child's rectangle in the current target.
    SDL_RenderCopy(r, child->texture, nullptr, &rc);
}

// ---------------------------------------------------------------------------
// Drawing only what changed

void GuiWindow::damageRect(const SDL_Rect& rc) {
    // Bounds are set again before each add, because the window may have been resized.
    damage.setBounds(w, h);
    damage.add(rc);
}

void GuiWindow::damageAll() { damage.addAll(); }

void GuiWindow::picturesLost() {
    picture.lose();
    damage.addAll();
    // The cached pictures went with the targets; widgets draw them again.
    for (GuiObject* c : children) c->dirty = true;
}

void GuiWindow::noteShown(const std::vector<GuiObject*>& list, const SDL_Rect& clip) {
    for (GuiObject* o : list) {
        const SDL_Rect rc = o->rect();
        SDL_Rect shown{0, 0, 0, 0};
        // shown is the rectangle cut to the parent's shown part. A widget wholly outside it gets
        // the empty rectangle.
        if (!SDL_IntersectRect(&rc, &clip, &shown)) shown = SDL_Rect{0, 0, 0, 0};
        auto before = shownRects.find(o);
        if (before != shownRects.end()) {
            // Moved, resized, or another widget where one went.
            if (!o->seenByWindow || !Geometry::sameRect(before->second, shown)) {
                damage.add(before->second);
                damage.add(shown);
            }
            shownRects.erase(before);
        } else {
            damage.add(shown);  // new here
        }
        o->seenByWindow = true;
        // prepareDraw runs before reportsChanges is asked, so damage it reports still counts for
        // this frame.
        o->prepareDraw();
        // A widget that does not report its changes is damaged in full every frame.
        if (!o->reportsChanges()) damage.add(shown);
        nextShown[o] = shown;
        // Children are clipped to what their container shows.
        if (auto* holder = dynamic_cast<ChildRouter*>(o)) noteShown(holder->children, shown);
    }
}

void GuiWindow::collectDamage() {
    damage.setBounds(w, h);
    nextShown.clear();
    noteShown(children, SDL_Rect{0, 0, w, h});
    // What is left showed last frame and is gone now.
    for (const auto& [gone, rc] : shownRects) damage.add(rc);
    shownRects.swap(nextShown);

    const SDL_Rect tip = tooltipRect();
    // When the tooltip appears, moves or hides, both its old and its new box are damaged.
    if (!Geometry::sameRect(tip, tooltipShownAt)) {
        damage.add(tooltipShownAt);
        damage.add(tip);
        tooltipShownAt = tip;
    }
    // The overlay of a script run changes with every step; where it was and
    // where it is are drawn again while it shows.
    SDL_Rect overlay{0, 0, 0, 0};
    if (!(engine && engine->automation && engine->automation->overlayArea(appWindow, overlay)))
        overlay = SDL_Rect{0, 0, 0, 0};
    // The overlay is damaged every frame, old place and new.
    damage.add(overlayShownAt);
    damage.add(overlay);
    overlayShownAt = overlay;
}

void GuiWindow::drawArea(SDL_Renderer* r, const SDL_Rect& area, bool caching) {
    SDL_RenderSetClipRect(r, &area);
    // An opaque child holding the whole area hides the background and every
    // child before it there (a scrolled list is most of what changes).
    size_t first = children.size();
    // The search starts from the topmost child. With children A, B, C and C opaque over the whole
    // area, the loop stops at first 3, the decrement below gives 2, and drawing starts at C with
    // no background fill.
    while (first > 0) {
        GuiObject* child = children[first - 1];
        const SDL_Rect rc = child->rect();
        if (child->isOpaque() && Geometry::contains(rc, area)) break;
        --first;
    }
    if (first == 0) {
        Palette::setDrawColour(r, bgColor);
        Painter::fillTarget(r);
    } else {
        --first;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < children.size(); ++i) {
        GuiObject* child = children[i];
        const SDL_Rect rc = child->rect();
        // Children not touching the area are skipped, even when they lie above the chosen start.
        if (!SDL_HasIntersection(&rc, &area)) continue;
        // Widgets redrawn every frame are copied from their cached pictures.
        if (!child->reportsChanges() && caching && child->isCacheable()) {
            drawChildCached(r, child);
            continue;
        }
        // Drawn where the frame is: a widget that reports its changes needs
        // no picture of its own, which would only be copied twice more.
        child->draw(r);
        // A cacheable widget that reports its changes keeps no texture here. Its old one is
        // retired, and dirty is cleared.
        if (child->isCacheable() && child->reportsChanges()) {
            child->dirty = false;
            if (child->texture) {
                TextureGraveyard::retire(r, child->texture);
                child->texture = nullptr;
            }
        }
    }
    const SDL_Rect tip = tooltipRect();
    if (SDL_HasIntersection(&tip, &area)) drawTooltip(r);
    if (engine && engine->automation) engine->automation->drawOverlay(appWindow, r);
}

bool GuiWindow::drawChanges(SDL_Renderer* r) {
    // An empty window draws nothing and reports that nothing was drawn.
    if (w < 1 || h < 1) return false;
    collectDamage();
    if (picture.needsWhole(w, h)) damage.addAll();
    // cachingNow runs every frame, even one with no damage, so the suspension after a resize
    // counts down frames.
    const bool caching = cachingNow(r);
    if (damage.empty()) return false;
    const std::vector<SDL_Rect> areas = damage.merged();
    // The damage is cleared before drawing, so damage reported while drawing counts for the next
    // frame.
    damage.clear();
    picture.begin(r, w, h);
    if (picture.needsWhole(w, h)) {
        // begin found the picture new: nothing of it may be kept.
        drawArea(r, SDL_Rect{0, 0, w, h}, caching);
    } else {
        for (const SDL_Rect& area : areas) drawArea(r, area, caching);
    }
    // The clip is dropped before the picture is shown.
    SDL_RenderSetClipRect(r, nullptr);
    picture.show(r);
    return true;
}

void GuiWindow::present(SDL_Renderer* r) {
    SDL_RenderPresent(r);
    ++presents;
    // The picture is told after each present, and presents counts them.
    picture.presented(r);
}

// ---------------------------------------------------------------------------
// Automation support

bool GuiWindow::locateForClick(GuiObject* target, ClickLocation& out) {
    return target && locateForClick(target, target->rect(), out);
}

bool GuiWindow::locateForClick(GuiObject* owner, const SDL_Rect& area, ClickLocation& out) {
    // The area is cut by the owner and by each ancestor in turn. Any empty cut, or a chain that
    // does not end at this window, means there is nothing to click.
    if (!owner) return false;
    SDL_Rect visible = area;
    if (visible.w < 1 || visible.h < 1) return false;
    GuiObject* top = nullptr;
    for (GuiObject* o = owner; o; o = o->parent) {
        const SDL_Rect outer = o->rect();
        SDL_Rect both;
        if (!SDL_IntersectRect(&visible, &outer, &both)) return false;
        visible = both;
        top = o;
    }
    if (top != this) return false;

    // The centre of the visible part must hit the owner or a widget inside it. If something else,
    // such as a pop-up, covers that point, the location fails.
    const int cx = visible.x + visible.w / 2;
    const int cy = visible.y + visible.h / 2;
    bool reachable = false;
    for (GuiObject* o = widgetAt(cx, cy); o && !reachable; o = o->parent) reachable = o == owner;
    if (!reachable) return false;

    int wx = 0, wy = 0;
    // The screen rectangle adds the window's position on the screen. Without an SDL window the
    // offset stays 0.
    if (appWindow && appWindow->window) SDL_GetWindowPosition(appWindow->window, &wx, &wy);
    out.visible = visible;
    out.screen = SDL_Rect{visible.x + wx, visible.y + wy, visible.w, visible.h};
    out.centre = SDL_Point{cx, cy};
    return true;
}

GuiObject* GuiWindow::widgetAt(int px, int py) {
    // Unlike hitTest, a point on no child gives null rather than the window.
    GuiObject* child = childAt(px, py);
    return child ? child->hitTest(px, py) : nullptr;
}
