#pragma once

#include "core/ChildRouter.h"
#include "core/GuiObject.h"
#include "core/ITimedWidget.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct AppWindow;
class DamageRegion;
class GuiEngine;
class GuiSizer;
class IMenuBarRouting;
class WindowPicture;

// Root of a top-level window: owns the widgets, draws them into a picture
// kept between frames (only where something changed; widgets that do not
// report their changes through a per-widget texture cache), and routes input
// to the active pop-up, the mouse capture, the widget under the pointer or
// the keyboard focus.
class GuiWindow : public GuiObject, public ChildRouter, public ITimedWidget {
    // Made before the names that refer to them (core/DamageRegion.h,
    // core/WindowPicture.h; code that uses them includes those).
    std::unique_ptr<DamageRegion> damagePart;
    std::unique_ptr<WindowPicture> picturePart;

public:
    GuiWindow(AppWindow* appWindow, int x, int y, int w, int h, SDL_Color bg);

    // The children (owned), `capture` and `hover` come with the routing.
    std::vector<GuiObject*> removalQueue;  // deleted after the current event
    AppWindow* appWindow;
    GuiObject* focus = nullptr;
    std::vector<GuiObject*> popups;  // bottom first; each is also a child
    GuiObject* activePopup = nullptr;
    GuiEngine* engine;
    SDL_Texture* scratch = nullptr;
    bool rendererChecked = false;
    bool cacheAllowed = true;
    int cacheSuspend = 0;
    GuiObject* tooltipObject = nullptr;
    uint32_t tooltipStart = 0;
    bool tooltipShown = false;
    int lastMouseX = 0, lastMouseY = 0;
    DamageRegion& damage;    // what changed since the last frame
    WindowPicture& picture;  // what the window shows, kept between frames
    uint64_t presents = 0;  // frames put on the screen
    // Tab and Shift+Tab move the keyboard focus to the next or previous
    // widget that accepts it, in the order they were added (containers'
    // children in theirs). Off by default: Tab then reaches the focused
    // widget (a text field types it). The dialogs opened with a callback
    // switch it on.
    bool tabMovesFocus = false;
    GuiSizer* sizer = nullptr;  // owned; null: the program places the children

    GuiObject* findByName(const std::string& name) override;
    bool findItem(const std::string& item, GuiObject*& owner, SDL_Rect& out) override;
    GuiObject* hitTest(int px, int py) override;
    const char* className() override;
    void tick(uint32_t nowMs) override;
    // Draws the whole window into the current render target.
    void draw(SDL_Renderer* r) override;
    // Draws what changed since the last frame into the kept picture and
    // brings the picture to the screen's back buffer; false, with nothing
    // drawn, when nothing changed. Damage comes from `invalidate`, from
    // widgets that appeared, went, moved or were resized, from widgets that
    // do not report their changes, from the tooltip and from the automation
    // overlay. O(widgets) to find the damage, plus the drawing of what
    // meets it.
    bool drawChanges(SDL_Renderer* r);
    // Presents the frame drawChanges drew.
    void present(SDL_Renderer* r);
    // Marks a part of the window (window coordinates) or all of it as out of
    // date in the kept picture.
    void damageRect(const SDL_Rect& rc);
    void damageAll();
    // The render targets or the device were reset: every picture is gone.
    void picturesLost();
    void resize(SDL_Renderer* r, int width, int height) override;
    void handleEvent(GuiEvent& ev) override;
    ~GuiWindow() override;

    // Adopts a child: offsets it by the window's position and lays it out;
    // with a sizer the window's children are laid out again when the child
    // takes room from it (a menu bar or status bar).
    GuiObject* add(GuiObject* child);
    // Replaces (and deletes) the sizer for the direct children and lays them
    // out with it; handing in the current sizer again keeps it. The sizer
    // places its items in sizerArea at once and after every resize of the
    // window. A child the window deletes leaves the sizer.
    void setSizer(GuiSizer* newSizer);
    // The window less the rows the menu bar and the status bar keep along
    // its top and bottom edges (IWindowResizeFollower's bands).
    SDL_Rect sizerArea() const;
    // Lays the children out with the sizer again (after adding items to it
    // or changing minimums); nothing without a sizer.
    void relayout();
    void setFocus(GuiObject* obj);
    void postCommand(int commandId, int value, int extra, GuiObject* source);
    void openPopup(GuiObject* p);
    void closeTopPopup();
    void closeAllPopups(bool resetMenuBar);
    void scheduleRemoval(GuiObject* o);
    void processRemovals();
    void cancelCapture();

    struct ClickLocation {
        SDL_Rect visible;  // window coordinates
        SDL_Rect screen;   // the same rectangle on the screen
        SDL_Point centre;  // window coordinates
    };
    // Where a click would reach the target: the centre of its visible part,
    // provided nothing else lies on top there.
    bool locateForClick(GuiObject* target, ClickLocation& out);
    // The same for an area of a widget (an item of a list or menu): the area
    // is cut to the widget and its ancestors, and the widget must be hit.
    bool locateForClick(GuiObject* owner, const SDL_Rect& area, ClickLocation& out);
    // The widget a click at the point would reach: the topmost direct child
    // there, asked for its own hit; null outside every child.
    GuiObject* widgetAt(int px, int py);

    // The earliest tick the window or any widget in it needs: at once while
    // removals are queued, the tooltip's time while one is due, and what
    // every timed widget asks for.
    std::optional<uint32_t> nextTickAt(uint32_t now) override;

    // The window's menu bar: its first child that is one; null for none.
    IMenuBarRouting* menuBar() const;

    // Direct child whose rectangle contains the point, searched topmost first.
    GuiObject* childAt(int px, int py) const { return topChildAt(px, py); }

private:
    void routeEvent(GuiEvent& ev);
    // Tab or Shift+Tab in a window that moves focus with it; true when used.
    bool moveFocusByTab(const SDL_Event& e);
    void handleButtonDown(GuiEvent& ev);
    void handlePopupMotion(GuiEvent& ev, int mx, int my);
    void handleMotion(GuiEvent& ev, int mx, int my);
    void handleWheel(GuiEvent& ev);
    void handleWindowEvent(GuiEvent& ev);
    GuiObject* popupAt(int px, int py);
    void updateTooltip(uint32_t now);
    void drawTooltip(SDL_Renderer* r);
    SDL_Rect tooltipRect();
    void drawChildCached(SDL_Renderer* r, GuiObject* child);
    bool cachingNow(SDL_Renderer* r);
    void collectDamage();
    void noteShown(const std::vector<GuiObject*>& list, const SDL_Rect& clip);
    void drawArea(SDL_Renderer* r, const SDL_Rect& area, bool caching);

    // Where each widget showed at the last frame, cut to its ancestors;
    // rebuilt every frame, so a widget that went leaves its rectangle
    // behind as damage.
    std::unordered_map<GuiObject*, SDL_Rect> shownRects, nextShown;
    SDL_Rect tooltipShownAt{0, 0, 0, 0};
    SDL_Rect overlayShownAt{0, 0, 0, 0};
    SDL_Rect laidOutIn{0, 0, -1, -1};  // the area the sizer last placed its items in
    bool ensureTexture(SDL_Renderer* r, SDL_Texture*& tex, int tw, int th, SDL_BlendMode blend);
};
